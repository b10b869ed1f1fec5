#pragma once

#include "app/core/json/json.h"
#include "app/presentation/screens/finanzas/modal_subir_comprobante.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QListView;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QToolButton;
class QUrl;
class QVBoxLayout;

namespace korvel::platform {
class LinkOpener;
}

namespace korvel::ui {

class PageHeader;

// The delivered errands of the fleet, painted one per row with the split of each.
class MandadosFlotillaModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void setMandados(std::vector<core::json::Json> mandados, core::json::Json flotilla);
    const core::json::Json& mandado(int fila) const { return _mandados[static_cast<size_t>(fila)]; }
    const core::json::Json& flotilla() const { return _flotilla; }

private:
    std::vector<core::json::Json> _mandados;
    core::json::Json _flotilla;
};

class MandadoFlotillaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 92;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// "Finanzas de la Flotilla": what the fleet owes the platform, what it earned on the errands it delivered, the
// platform's commissions, each errand's split and the fleet's payment reports; the manager reports a deposit with
// a photo of its receipt.
class FlotillaFinanzasScreen : public QWidget {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<platform::BackendClient> backend;
        // The signed-in user: the fleet is the one it administers.
        std::function<std::optional<QString>()> usuario;
        ServiciosComprobante comprobante;
        std::shared_ptr<platform::LinkOpener> enlaces;
    };
    static constexpr int kAnchoDosColumnas = 750;

    explicit FlotillaFinanzasScreen(Servicios servicios, QWidget* parent = nullptr);

    void cargar();
    // The report sheet; none while the fleet is unknown.
    ModalSubirComprobante* abrirModalReportarPago();
    void abrirComprobante(const QString& direccion);
    // "mandados" or "liquidaciones".
    void mostrarPestana(const QString& pestana);

    bool cargando() const { return _cargando; }
    const std::optional<QString>& idFlotilla() const { return _idFlotilla; }
    const std::vector<core::json::Json>& mandados() const { return _mandados; }
    const std::vector<core::json::Json>& reportes() const { return _reportes; }
    double ganancias() const { return _ganancias; }
    bool dosColumnas() const { return _dosColumnas; }
    QListView* listaMandados() const { return _lista; }
    PageHeader* cabecera() const { return _cabecera; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void construir();
    QWidget* resumen();
    QWidget* configuracion();
    QWidget* pestanas();

    Servicios _s;
    bool _cargando = true;
    bool _dosColumnas = false;
    std::optional<QString> _idFlotilla;
    core::json::Json _flotilla;
    std::vector<core::json::Json> _mandados;
    std::vector<core::json::Json> _reportes;
    double _ganancias = 0;
    QString _pestana = QStringLiteral("mandados");

    PageHeader* _cabecera = nullptr;
    QToolButton* _actualizar = nullptr;
    QStackedLayout* _estados = nullptr;
    QWidget* _rueda = nullptr;
    QWidget* _cuerpo = nullptr;
    MandadosFlotillaModel* _modelo = nullptr;
    QListView* _lista = nullptr;
};

} // namespace korvel::ui
