#pragma once

#include "app/domain/entities/mesas/area_mesa.h"
#include "app/domain/entities/mesas/mesa.h"
#include "app/presentation/screens/mesas/mesa_qr_dialog.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace korvel::ui {

class MesasProvider;

// "Códigos QR de Mesas": every table of the active areas with its QR, filtered by name and area, and all the
// cards printed as one PDF, one A6 page per table.
class MesasQrScreen : public QWidget {
    Q_OBJECT
public:
    MesasQrScreen(std::shared_ptr<MesasProvider> mesas, MesaQrServicios servicios, QWidget* parent = nullptr);

    // The tables the grid shows, in the holder's order.
    std::vector<domain::Mesa> mesasMostradas() const;
    int columnas() const { return _columnas; }
    const QString& busqueda() const { return _busqueda; }
    const std::optional<QString>& filtroArea() const { return _filtroArea; }

    // Builds the document of QR pages (one per table, in order) and hands it to the print dialog.
    void imprimirTodosLosQr(const std::vector<domain::Mesa>& mesas, const std::vector<domain::AreaMesa>& areas,
                            const QString& idNegocio, const QString& nombreNegocio);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<domain::AreaMesa> areasActivas() const;
    void reconstruir();
    void reconstruirChips();
    void reconstruirGrilla();
    void colocarGrilla();
    void imprimirTodo();

    std::shared_ptr<MesasProvider> _mesas;
    MesaQrServicios _s;
    QString _busqueda;
    std::optional<QString> _filtroArea;
    bool _iniciada = false;
    int _columnas = 0;
    QString _firmaChips;
    QString _firmaGrilla;
    QPushButton* _imprimirTodo;
    QLineEdit* _buscar;
    QWidget* _filaChips;
    QHBoxLayout* _chips;
    QStackedWidget* _cuerpo;
    QWidget* _cargando;
    QWidget* _contenedorGrilla;
    QGridLayout* _grilla;
    QWidget* _vacio;
    QLabel* _textoVacio;
    std::vector<QWidget*> _entradas;
};

} // namespace korvel::ui
