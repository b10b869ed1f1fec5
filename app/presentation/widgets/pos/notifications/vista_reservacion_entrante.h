#pragma once

#include "app/domain/entities/mesas/reservacion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace korvel::ui {

// The incoming reservation's card as texts: who asked and when, the labels under the header, the details, the
// deposit to verify, the WhatsApp link with its prepared message and the confirm button's label.
struct VistaReservacionEntrante {
    QString iniciales;
    QString nombre;
    QString recibida;
    QStringList etiquetas;
    QStringList detalles;
    QString notas;
    QStringList anticipo;
    bool conAnticipo = false;
    QString confirmar;
    QString textoWhatsApp;
    QString enlaceWhatsApp;
};

// `negocio` names the business in the message ("Korvel" when empty).
VistaReservacionEntrante vistaReservacionEntrante(const domain::Reservacion& reservacion, const QStringList& mesas,
                                                  const QString& negocio, const QDateTime& ahora);
// "5 de marzo de 2026 a las 7:05 PM".
QString fechaCompletaReservacion(const QDateTime& cuando);
// "5 mar · 7:05 PM".
QString fechaCortaReservacion(const QDateTime& cuando);

} // namespace korvel::ui
