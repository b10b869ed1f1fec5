#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/actividad/registro_actividad.h"

#include <QString>

#include <vector>

namespace korvel::ui::actividad {

// The accent of an entry's kind, shared by its card, the banner and the detail dialog.
theme::Rol acento(const QString& tipoEvento);
// The kind's icon on the card; the detail dialog also has one for a cash-register close.
core::MaterialIcon icono(const QString& tipoEvento);
core::MaterialIcon iconoDetalle(const QString& tipoEvento);
// A PIN authorisation is told from the other methods by its icon.
core::MaterialIcon iconoMetodo(const QString& metodo);

// "$" and the amount with two decimals.
QString monto(double valor);
// The card's time: "hh:mm a · dd MMM" in local time.
QString horaTarjeta(const QDateTime& creadoEn);
// The dialog's date and time: "dd/MM/yyyy · hh:mm a" in local time.
QString fechaDetalle(const QDateTime& creadoEn);
// "dd MMMM yyyy" for the date-filter line.
QString fechaLarga(const QDate& fecha);

struct EstadoDetalle {
    QString texto;
    theme::Rol color;
};
EstadoDetalle estadoDetalle(const domain::RegistroActividad& registro);

// One figure of the summary banner.
struct Metrica {
    QString etiqueta;
    QString valor;
    theme::Rol color;
};
// The banner's figures for its width: three in one row from 450 wide, else four in two rows.
std::vector<Metrica> metricasBanner(int ancho, double salidas, double cancelaciones, double reembolsos, int registros);
constexpr int kAnchoBannerAmplio = 450;

// "Solicitado o Ejecutado por:" value: the requester (else "Usuario") and their role as stored, in either
// form ("cajero", "Cajero"); "Cajero" without one.
QString solicitante(const domain::RegistroActividad& registro);
// Texts of the list under `clave` in the details (elements as text), empty when none.
QStringList listaDetalles(const domain::RegistroActividad& registro, const char* clave);

} // namespace korvel::ui::actividad
