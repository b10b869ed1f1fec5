#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel::domain {
struct Negocio;
}

namespace korvel::ui {

class ToggleSwitch;

// The bank-transfer details as the screen and the consumer-app card edit them: the rules as pure functions, and
// the shared form.
namespace transferencia {

enum class Vista {
    pantalla,
    tarjeta,
};

struct Campos {
    bool activa = false;
    QString banco;
    QString cuenta;
    QString beneficiario;
    QString telefono; // digits as typed
    QString instrucciones;
};

struct Errores {
    QString banco;
    QString cuenta;
    QString beneficiario;
    QString telefono;
    bool ok() const { return banco.isEmpty() && cuenta.isEmpty() && beneficiario.isEmpty() && telefono.isEmpty(); }
};

inline const QStringList kBancos{
    QStringLiteral("BBVA"),         QStringLiteral("Santander"), QStringLiteral("Banamex"),      QStringLiteral("Nu"),
    QStringLiteral("Banco Azteca"), QStringLiteral("Banorte"),   QStringLiteral("Mercado Pago"), QStringLiteral("STP")};

Errores validar(const Campos& campos, Vista vista);
// The opening values from the business (and the profile's phone when the business has none).
Campos desdeNegocio(const std::optional<domain::Negocio>& negocio, const std::optional<QString>& telefonoPerfil);
// Digits only; of 10 or more, the last 10.
QString diezDigitos(const QString& telefono);
// "+52" and the 10 digits, or none when the field is empty.
std::optional<QString> telefonoParaGuardar(const QString& campo);
// "+52 555 123 4567" for 10 digits, else the digits typed so far.
QString telefonoLegible(const QString& digitos);
QString avisoComprobantes(const QString& digitos);
QString fraseAnticipo(int porcentaje);

// The fields, their error labels and the bank chips, added to `v`.
struct Formulario {
    QLineEdit* banco = nullptr;
    QLineEdit* cuenta = nullptr;
    QLineEdit* beneficiario = nullptr;
    QLineEdit* telefono = nullptr;
    QPlainTextEdit* instrucciones = nullptr;
    QLabel* errorBanco = nullptr;
    QLabel* errorCuenta = nullptr;
    QLabel* errorBeneficiario = nullptr;
    QLabel* errorTelefono = nullptr;
    QList<QPushButton*> bancos;

    Formulario(QWidget* dueno, QVBoxLayout* v, Vista vista, const Campos& inicial);
    Campos leer(bool activa) const;
    void mostrar(const Errores& errores);
    void resaltarBanco();
};

} // namespace transferencia

} // namespace korvel::ui
