#pragma once

#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/ventas/venta.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace korvel::ui {

class PrintersProvider;

// The end of a kiosk order: its folio and what to do next (go and pay with it, or wait for the cashier at a
// table), with a waiting-ticket print at a general kiosk that has a printer. It stays until the customer closes
// it; a tap outside does nothing.
class AutoservicioFolioDialog : public QDialog {
    Q_OBJECT
public:
    AutoservicioFolioDialog(std::shared_ptr<PrintersProvider> printers, std::optional<domain::PrinterConfig> impresora,
                            std::optional<QString> mesa, domain::Venta venta, QWidget* parent = nullptr);

    // Opens it modal over `raiz` (the window's root).
    static AutoservicioFolioDialog* show(QWidget* raiz, std::shared_ptr<PrintersProvider> printers,
                                         std::optional<domain::PrinterConfig> impresora, std::optional<QString> mesa,
                                         domain::Venta venta);

    bool esMesa() const;
    QLabel* instruccion() const { return _instruccion; }
    QLabel* folio() const { return _folio; }
    QLabel* nota() const { return _nota; }
    QPushButton* botonImprimir() const { return _imprimir; }
    QPushButton* botonCerrar() const { return _cerrar; }
    bool impreso() const { return _impreso; }
    bool imprimiendo() const { return _imprimiendo; }

    void onImprimir();

private:
    void refrescar();

    std::shared_ptr<PrintersProvider> _printers;
    std::optional<domain::PrinterConfig> _impresora;
    std::optional<QString> _mesa;
    domain::Venta _venta;
    bool _imprimiendo = false;
    bool _impreso = false;
    QLabel* _instruccion = nullptr;
    QLabel* _folio = nullptr;
    QWidget* _cajaNota = nullptr;
    QLabel* _iconoNota = nullptr;
    QLabel* _nota = nullptr;
    QPushButton* _imprimir = nullptr;
    QPushButton* _cerrar = nullptr;
};

} // namespace korvel::ui
