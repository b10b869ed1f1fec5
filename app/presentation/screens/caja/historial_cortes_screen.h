#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/presentation/screens/caja/widgets/dialogo_detalle_corte.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedLayout;

namespace korvel::ui {

class CortesCajaProvider;

struct HistorialCortesServicios {
    std::shared_ptr<CortesCajaProvider> cortes;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<std::optional<QString>()> idNegocioActivo;
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::vector<domain::Empleado>()> empleados;
    std::function<void(std::function<void()> listo)> cargarEmpleados;
    DetalleCorteServicios detalle;
};

// The texts of a cut's card.
struct TextosTarjetaCorte {
    QString fecha;
    QString horas;
    QString estado;
    bool pruebas = false;
    // Closed without a count.
    bool sinConteo = false;
    QString abrio;
    QString fondo;
    QString efectivo;
    QString tarjetaTransferencia;
    QString totalVentas;
    static TextosTarjetaCorte de(const domain::CorteCaja& corte);
};

// The loaded cuts for the list view, one row per cut, with their cards' texts worked out once, when a card is first
// painted: a page shows a few of its cards, and the rest wait for a scroll.
class HistorialCortesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        corteRol = Qt::UserRole + 1,
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Replaces the rows; rows already shown that are still the first ones are kept (a further page appends).
    void setCortes(std::vector<domain::CorteCaja> cortes);
    const domain::CorteCaja& corte(int fila) const { return _cortes[static_cast<size_t>(fila)]; }
    const TextosTarjetaCorte& textos(int fila) const;

private:
    std::vector<domain::CorteCaja> _cortes;
    mutable std::vector<std::optional<TextosTarjetaCorte>> _textos;
};

// The card of one cut, painted: date and times, badges, who opened it and four figures.
class CorteCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 150;
    static constexpr int kSeparacion = 12;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The business's cash cuts, newest first, a page at a time: quick date filters, a range, and for
// administrators a filter by cashier; a card opens the cut's detail. Anyone else sees only their own cuts.
class HistorialCortesScreen : public QWidget {
    Q_OBJECT
public:
    explicit HistorialCortesScreen(HistorialCortesServicios servicios, QWidget* parent = nullptr);

    int filtroRapido() const { return _filtroRapido; }
    const std::optional<QDateTime>& fechaDesde() const { return _fechaDesde; }
    const std::optional<QDateTime>& fechaHasta() const { return _fechaHasta; }
    const std::optional<QString>& idUsuarioFiltro() const { return _idUsuarioFiltro; }
    bool esAdministrador() const;
    QListView* lista() const { return _lista; }
    HistorialCortesModel* modelo() const { return _modelo; }

    void seleccionarFiltroRapido(int n);
    void aplicarFiltros();
    void abrirCorte(int fila);

private:
    void refrescar();
    void alDesplazar();
    void actualizarChips();
    void actualizarCajeros();
    std::optional<QString> idNegocio() const;

    HistorialCortesServicios _s;
    int _filtroRapido = 0;
    std::optional<QDateTime> _fechaDesde;
    std::optional<QDateTime> _fechaHasta;
    std::optional<QString> _idUsuarioFiltro;

    std::vector<QPushButton*> _chips;
    QWidget* _filaCajero;
    QComboBox* _cajeros;
    QStackedLayout* _cuerpo;
    QListView* _lista;
    HistorialCortesModel* _modelo;
    QWidget* _vacio;
    QWidget* _cargando;
    QProgressBar* _cargandoMas;
};

} // namespace korvel::ui
