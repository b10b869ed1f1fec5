#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_servicios.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace korvel::ui {

class IconBtn;
class RuedaCarga;

// "Cuentas por Cobrar – Clientes": staff look a customer's credit account up by phone, see its tickets, vouchers
// and payments, collect, and register a phone that has no account yet; administrators also browse every debtor.
// Opened with a phone it looks it up at once; with a name it offers that name when the phone has no account.
class CuentasPorCobrarScreen : public QWidget {
    Q_OBJECT
public:
    enum class Vista {
        cargando,
        registro,
        bienvenida,
        cuenta,
    };

    CuentasPorCobrarScreen(CuentasPorCobrarServicios servicios, QString telefonoInicial = {},
                           QString nombreInicial = {}, QWidget* parent = nullptr);

    Vista vista() const { return _vista; }
    bool amplio() const { return _amplio; }
    QLineEdit* campoTelefono() const { return _telefono; }
    QLineEdit* campoNombre() const { return _nombre; }
    const std::optional<QString>& telefonoNoEncontrado() const { return _noEncontrado; }
    bool buscando() const { return _buscando; }
    bool registrando() const { return _registrando; }

    // The lookup by phone (the search button, Enter in the phone field, the cards after a change).
    void buscarPorTelefono();
    void registrarNuevoCliente();
    void actualizarCartera();
    void limpiarTelefono();
    void abrirDeudores();
    void cobrarDeudaTotal();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void abrir();
    void buscar(std::function<void()> despues);
    void reconstruir();
    void construirCuenta(const domain::CreditoCliente& cuenta);
    QWidget* construirCabecera();
    QWidget* construirBarraTelefono();
    QWidget* construirRegistro();
    QWidget* construirBienvenida();
    QWidget* construirBarraCobro();

    CuentasPorCobrarServicios _s;
    QString _nombreInicial;
    bool _buscando = false;
    bool _registrando = false;
    std::optional<QString> _noEncontrado;
    Vista _vista = Vista::bienvenida;
    bool _amplio = false;
    // What the account view was built from, so a history load or a repeated notice does not rebuild it.
    QString _firmaCuenta;

    QLabel* _subtitulo = nullptr;
    IconBtn* _verDeudores = nullptr;
    QWidget* _barraTelefono = nullptr;
    QWidget* _cajaTelefono = nullptr;
    QLineEdit* _telefono = nullptr;
    IconBtn* _limpiar = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QLabel* _tituloRegistro = nullptr;
    QLineEdit* _nombre = nullptr;
    QPushButton* _registrar = nullptr;
    RuedaCarga* _ruedaRegistro = nullptr;
    QPushButton* _explorar = nullptr;
    QScrollArea* _areaCuenta = nullptr;
    QWidget* _barraCobro = nullptr;
    QWidget* _contenidoCobro = nullptr;
    QLabel* _totalSugerido = nullptr;
    QPushButton* _cobrar = nullptr;
};

} // namespace korvel::ui
