#pragma once

#include "app/presentation/screens/erp/consola/registro_consola_erp.h"

#include <QPointer>
#include <QWidget>

#include <map>

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

struct ConsolaErpServicios;

// The console's side drawer: the signed-in person with the balance of all groups (whatever group is selected),
// the nine entries with the counts of "Pagos habituales" (red) and "Recordatorios" (red with one overdue, else
// blue), then "Volver al Punto de Venta" and "Cerrar sesión (Bloquear)". Follows the ledger and the registered
// counts; the owner closes it and navigates.
class ErpDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAncho = 304;

    explicit ErpDrawer(const ConsolaErpServicios& servicios, QWidget* parent = nullptr);

    QPushButton* boton(EntradaConsola entrada) const;
    // The entry's badge (hidden while its count is 0; property "roja" says its colour).
    QLabel* insignia(EntradaConsola entrada) const;
    QString textoBalance() const;
    QString nombre() const;
    QPushButton* botonVolverPos() const { return _volverPos; }
    QPushButton* botonBloquear() const { return _bloquear; }

    // The object name of an entry's button: "erpDrawer_" + its screen's name.
    static QString nombreBoton(EntradaConsola entrada);

signals:
    void entradaElegida(EntradaConsola entrada);
    void volverPosElegido();
    void bloquearElegido();

private:
    void refrescar();

    QPointer<ErpProvider> _erp;
    std::weak_ptr<RegistroConsolaErp> _registro;
    QLabel* _nombre = nullptr;
    QLabel* _balance = nullptr;
    std::map<EntradaConsola, QPushButton*> _botones;
    std::map<EntradaConsola, QLabel*> _insignias;
    QPushButton* _volverPos = nullptr;
    QPushButton* _bloquear = nullptr;
};

} // namespace korvel::ui::erp
