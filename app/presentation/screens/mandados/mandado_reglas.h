#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The errand form's rules, pure so they can be checked without a screen or a backend.
namespace korvel::ui::mandado {

// What the form holds when "Registrar y Enviar Mandado" is pressed.
struct Formulario {
    std::optional<QString> idCliente;
    std::optional<QString> telefono;
    std::optional<QString> idDireccion;
    std::optional<QString> resumenDireccion;
    QString nombreOrigen;
    QString linkOrigen;
    QString costoTexto;
    QStringList tareas;
};

// The first refusal that applies, in the order they are checked; none when the errand may be saved.
std::optional<QString> refusal(const Formulario& f);
// The fee typed; text that is not a number counts as 0.
double costo(const QString& texto);
// A fingerprint of everything that goes into the row: while it stays the same, a new press is a retry of the
// same errand (same id, folio and code).
QString huella(const Formulario& f);

// "MAND-" and six digits, and a four-digit delivery code, from the system's secure generator.
QString nuevoFolio();
QString nuevoPin();

// WhatsApp's click-to-chat for "52" and the phone's digits, with the code and the tracking note.
QString enlaceWhatsApp(const QString& telefono, const QString& pin);

// "$30.0": the quick fee choices as labelled.
QString etiquetaCosto(int monto);
// The field's text for a quick choice ("30.00").
QString textoCosto(int monto);

} // namespace korvel::ui::mandado
