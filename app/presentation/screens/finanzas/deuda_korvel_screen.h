#pragma once

#include "app/presentation/screens/finanzas/deuda_korvel_carga.h"
#include "app/presentation/screens/finanzas/modal_subir_comprobante.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QToolButton;
class QStackedLayout;
class QVBoxLayout;

namespace korvel::ui {

// "Deuda con Korvel": the business's monthly fee and how app orders lower it, what it owes the platform against
// its limit, where to pay, and its payment receipts with their state; from it the administrator sends a receipt.
class DeudaKorvelScreen : public QWidget {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<platform::BackendClient> backend;
        // The active business, else the signed-in profile's.
        std::function<std::optional<QString>()> idNegocio;
        ServiciosComprobante comprobante;
        std::function<void(const QString& texto)> copiar;
        // Prints the voucher of an approved payment on the cashier printers.
        std::function<void(QWidget* contexto, const deuda::Comprobante& comprobante, double deudaRestante)> imprimir;
    };
    static constexpr int kAnchoDosColumnas = 750;

    explicit DeudaKorvelScreen(Servicios servicios, QWidget* parent = nullptr);

    void cargar();
    // The receipt dialog with the debt as suggested amount; none without a business.
    ModalSubirComprobante* abrirModalPago();

    bool cargando() const { return _cargando; }
    const deuda::Estado& estado() const { return _estado; }
    bool dosColumnas() const { return _dosColumnas; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void construir();
    void verComprobante(const QString& url);

    Servicios _s;
    deuda::Estado _estado;
    bool _cargando = true;
    bool _dosColumnas = false;
    QToolButton* _actualizar = nullptr;
    QStackedLayout* _estados = nullptr;
    QWidget* _rueda = nullptr;
    QWidget* _contenido = nullptr;
    QVBoxLayout* _cuerpo = nullptr;
};

} // namespace korvel::ui
