/*
 * Builds the dialog that moves an appointment, runs the save in the background and reports the
 * outcome through a callback. The two tiles open pickers whose answers go through setFecha and
 * setHora. These update the state, drop any old error and call refrescar, which copies the state
 * to the widgets. guardarCambio hands the new moment to the service. Its answer either records an
 * activity event and accepts the dialog, or unlocks the dialog and shows the error. While a save
 * runs, _guardando blocks both a second save and dismissal.
 */
#include "app/presentation/screens/pedidos/widgets/meta/dialogo_cambiar_cita.h"

#include "app/core/json/json_write.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_filas.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace korvel::ui {

using domain::Venta;

// Serves both as the text shown and as a value compared with the service's error in guardarCambio,
// so rewording it also changes which errors are recognised as a full slot.
const QString DialogoCambiarCita::kSinCupo =
    QStringLiteral("El horario seleccionado ya no tiene cupo disponible en la agenda.");

namespace {

// Returns a button without parent or text: the layout it is added to gives it an owner, and
// refrescar writes its label. Auto-default is turned off because push buttons inside a QDialog
// have it on, and Enter could then open a picker.
QPushButton* tile(const QString& nombre, core::MaterialIcon icono) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setIcon(icono.icon(20, theme::color(theme::Rol::primario)));
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(52);
    b->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    b->setStyleSheet(theme::hoja("QPushButton { text-align: left; padding: 8px 14px; background: @superficieTenue; "
                                 "color: @textoPrincipal; border: 1px solid @borde; border-radius: 12px; }"
                                 "QPushButton:hover { border: 1px solid @primarioBorde; }"
                                 "QPushButton:disabled { color: @textoTenue; }"));
    return b;
}

// The label has no parent until a layout takes it. Word wrap lets long service errors grow
// downwards instead of widening the dialog.
QLabel* texto(const QString& t, double px, core::FontWeight peso) {
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(px, peso));
    return l;
}

} // namespace

// Qt numbers weekdays from 1 (Monday) to 7 (Sunday), so the index is one less: 5 March 2025 is a
// Wednesday, day 3, index 2, "Miércoles". An invalid date has weekday 0, which would index outside
// the table, so it returns an empty text first.
QString DialogoCambiarCita::formatearFecha(const QDate& fecha) {
    static const std::array<const char*, 7> dias{"Lunes",   "Martes", "Miércoles", "Jueves",
                                                 "Viernes", "Sábado", "Domingo"};
    if (!fecha.isValid()) {
        return {};
    }
    return QString::fromUtf8(dias[static_cast<std::size_t>(fecha.dayOfWeek() - 1)]) + QStringLiteral(", ") +
           meta_card::fechaLarga(fecha);
}

QString DialogoCambiarCita::formatearHora(const QTime& hora) {
    return meta_card::hora12(hora);
}

// Counts days, not calendar months: for 5 March 2025 the range runs from 3 February 2025 to 5
// March 2026.
std::pair<QDate, QDate> DialogoCambiarCita::rango(const QDate& hoy) {
    return {hoy.addDays(-30), hoy.addDays(365)};
}

// Opens the dialog without blocking, so the result arrives later through `listo`. The dialog
// deletes itself once closed; a caller that keeps the returned pointer must be ready for it to
// vanish.
DialogoCambiarCita* DialogoCambiarCita::mostrar(QWidget* contexto, const Venta& venta, const MetaDialogosServicios& s,
                                                std::function<void(std::optional<bool>)> listo) {
    auto* d = new DialogoCambiarCita(venta, s, contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Escape or the window's close button dismiss it: nothing changes and nothing is said.
    connect(d, &QDialog::finished, d, [d, listo](int resultado) {
        if (!listo) {
            return;
        }
        if (resultado == QDialog::Accepted) {
            listo(true);
        } else {
            // Both ways of leaving end as Rejected; only the flag set by the "Cancelar" button
            // tells them apart.
            listo(d->_cancelado ? std::optional(false) : std::nullopt);
        }
    });
    d->open();
    return d;
}

// Takes its own copies of the order and the services, so the dialog doesn't depend on the caller's
// objects staying alive. The tiles and the error box must exist before the closing call to
// refrescar, which uses them unchecked.
DialogoCambiarCita::DialogoCambiarCita(Venta venta, MetaDialogosServicios servicios, QWidget* parent)
    : QDialog(parent), _venta(std::move(venta)), _s(std::move(servicios)) {
    meta_dialogo::estiloDialogo(this, QStringLiteral("DialogoCambiarCita"), 460);
    setWindowTitle(QStringLiteral("Reprogramar cita"));
    // An order without an appointment starts from the current time, so the tiles and pickers have
    // a value to show from the beginning.
    const QDateTime actual = _venta.agendadoPara ? _venta.agendadoPara->toLocalTime() : ahora();
    _fecha = actual.date();
    // Seconds are dropped, as in setHora: 15:05:42 becomes 15:05:00, and the saved moment falls on
    // a whole minute.
    _hora = QTime(actual.time().hour(), actual.time().minute());

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(10);
    auto* titulo = texto(QStringLiteral("Reprogramar cita"), 18, core::FontWeight::bold);
    titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    col->addWidget(titulo);
    auto* folio = texto(QStringLiteral("Pedido #") + _venta.folio, 13, core::FontWeight::medium);
    folio->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    col->addWidget(folio);

    auto* cuerpo = new QWidget;
    auto* c = new QVBoxLayout(cuerpo);
    c->setContentsMargins(0, 4, 0, 4);
    c->setSpacing(10);
    auto* caja = new QWidget;
    // The name ties the id selector below to this box, so its border and background don't spread
    // to the labels inside.
    caja->setObjectName(QStringLiteral("citaActual"));
    caja->setAttribute(Qt::WA_StyledBackground);
    caja->setStyleSheet(theme::hoja(
        "#citaActual { background: @primarioFondo; border: 1px solid @primarioBorde; border-radius: 12px; }"));
    auto* cc = new QVBoxLayout(caja);
    cc->setContentsMargins(12, 10, 12, 10);
    auto* etiquetaActual = texto(QStringLiteral("Cita actual agendada:"), 12, core::FontWeight::semiBold);
    etiquetaActual->setStyleSheet(theme::hoja("color: @primarioProfundo;"));
    cc->addWidget(etiquetaActual);
    QString textoActual = QStringLiteral("Sin fecha asignada");
    if (_venta.agendadoPara) {
        const QDateTime local = _venta.agendadoPara->toLocalTime();
        textoActual = formatearFecha(local.date()) + QStringLiteral(" a las ") + formatearHora(local.time());
    }
    auto* valorActual = texto(textoActual, 14, core::FontWeight::bold);
    valorActual->setObjectName(QStringLiteral("textoCitaActual"));
    valorActual->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    cc->addWidget(valorActual);
    c->addWidget(caja);
    auto* nueva = texto(QStringLiteral("Nueva fecha y hora"), 14, core::FontWeight::bold);
    nueva->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    c->addWidget(nueva);
    _tileFecha = tile(QStringLiteral("tileFecha"), "calendar_month");
    _tileHora = tile(QStringLiteral("tileHora"), "schedule");
    c->addWidget(_tileFecha);
    c->addWidget(_tileHora);
    _cajaError = texto(QString(), 13, core::FontWeight::semiBold);
    _cajaError->setObjectName(QStringLiteral("errorCita"));
    _cajaError->setStyleSheet(theme::hoja("background: @peligroFondo; color: @peligroTexto; border: 1px solid "
                                          "@peligroBorde; border-radius: 10px; padding: 10px;"));
    _cajaError->hide();
    c->addWidget(_cajaError);
    // Only the middle part scrolls. The title and the buttons sit outside the area, so a long
    // error can't push "Guardar cambio" out of reach.
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(cuerpo);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the background fill on for the widget it receives;
    // set earlier, it would be undone.
    cuerpo->setAutoFillBackground(false);
    col->addWidget(area, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    _cancelar = meta_dialogo::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    _guardar = meta_dialogo::botonPrimario(QStringLiteral("Guardar cambio"), QStringLiteral("guardarCambio"));
    pie->addWidget(_cancelar);
    pie->addWidget(_guardar);
    col->addLayout(pie);
    connect(_cancelar, &QPushButton::clicked, this, [this] {
        // Set before reject(), because the finished handler runs during that call and reads the
        // flag. The button is disabled while saving, so the flag can't be left set by a refused
        // dismissal.
        _cancelado = true;
        reject();
    });
    connect(_guardar, &QPushButton::clicked, this, &DialogoCambiarCita::guardarCambio);
    connect(_tileFecha, &QPushButton::clicked, this, &DialogoCambiarCita::elegirFecha);
    connect(_tileHora, &QPushButton::clicked, this, &DialogoCambiarCita::elegirHora);
    refrescar();
    setMinimumHeight(430);
}

QDateTime DialogoCambiarCita::ahora() const {
    // A clock supplied with the services takes precedence over the system one. It feeds both the
    // initial value and the picker's range.
    return _s.ahora ? _s.ahora() : QDateTime::currentDateTime();
}

// The one place where date, time and error reach the widgets: code that changes those fields must
// call it afterwards. The error box is visible exactly when there is an error text.
void DialogoCambiarCita::refrescar() {
    _tileFecha->setText(QStringLiteral("  Fecha del servicio:  ") + formatearFecha(_fecha));
    _tileHora->setText(QStringLiteral("  Hora del servicio:  ") + formatearHora(_hora));
    _cajaError->setText(_error);
    _cajaError->setVisible(!_error.isEmpty());
}

// An earlier refusal was about the previous date, so its message is cleared with the change.
void DialogoCambiarCita::setFecha(const QDate& fecha) {
    _fecha = fecha;
    _error.clear();
    refrescar();
}

void DialogoCambiarCita::setHora(const QTime& hora) {
    _hora = QTime(hora.hour(), hora.minute());
    _error.clear();
    refrescar();
}

void DialogoCambiarCita::setError(const QString& error) {
    _error = error;
    refrescar();
}

void DialogoCambiarCita::elegirFecha() {
    const auto [primero, ultimo] = rango(ahora().date());
    // The picker answers later, and by then the dialog may have been destroyed. The guarded
    // pointer turns null in that case and the answer is ignored. Leaving the picker without a
    // choice gives an empty optional, which keeps the current date.
    const QPointer<DialogoCambiarCita> yo(this);
    // An appointment outside the range opens the picker at the nearest end.
    elegirFechaReservacion(
        this, _fecha, primero, ultimo,
        [yo](std::optional<QDate> elegida) {
            if (yo && elegida) {
                yo->setFecha(*elegida);
            }
        },
        QStringLiteral("Fecha del servicio"));
}

void DialogoCambiarCita::elegirHora() {
    const QPointer<DialogoCambiarCita> yo(this);
    pickTime12Hour(
        this, core::TimeOfDay::fromQTime(_hora),
        [yo](std::optional<core::TimeOfDay> elegida) {
            if (yo && elegida) {
                yo->setHora(elegida->toQTime());
            }
        },
        QStringLiteral("Hora del servicio"));
}

// Escape, the window's close button and "Cancelar" all pass through here, so one check covers
// them. accept() isn't affected, which lets a successful save close the dialog while _guardando is
// still true.
void DialogoCambiarCita::reject() {
    if (!_guardando) {
        QDialog::reject();
    }
}

void DialogoCambiarCita::setGuardando(bool guardando) {
    _guardando = guardando;
    for (auto* b : {_tileFecha, _tileHora, _guardar, _cancelar}) {
        b->setEnabled(!guardando);
    }
    _guardar->setText(guardando ? QStringLiteral("Guardando…") : QStringLiteral("Guardar cambio"));
}

void DialogoCambiarCita::guardarCambio() {
    // Does nothing when a save is already running or the service has no function for it; the
    // dialog then stays as it is.
    if (_guardando || !_s.reprogramarCita) {
        return;
    }
    // Built without a time zone, so it is local time, matching the local date and time the user
    // sees.
    const QDateTime nueva(_fecha, _hora);
    setGuardando(true);
    _error.clear();
    refrescar();
    // The answer may come after the dialog is gone. Everything the activity event needs is
    // therefore copied here, and the dialog itself is reached only through the guarded pointer.
    const QPointer<DialogoCambiarCita> yo(this);
    const Venta venta = _venta;
    const MetaDialogosServicios s = _s;
    const QTime hora = _hora;
    enSegundoPlano(
        QCoreApplication::instance(),
        [reprogramar = s.reprogramarCita, negocio = venta.idNegocio, id = venta.idVenta, nueva] {
            reprogramar(negocio, id, nueva);
        },
        [yo, venta, s, nueva, hora](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                // Controls are enabled again before the message appears, so the user can pick
                // another slot and retry. A full slot is recognised by its code inside the error
                // or by the exact kSinCupo text; other errors are shown with a prefix.
                if (yo) {
                    yo->setGuardando(false);
                    yo->setError(r.error.contains(u"CAPACIDAD_AGOTADA") || r.error == kSinCupo
                                     ? kSinCupo
                                     : QStringLiteral("Error al reprogramar la cita: ") + r.error);
                }
                return;
            }
            // Reached only once the appointment has moved. Recording the event is optional and
            // comes second: an exception from it is logged as a warning, and the dialog still
            // closes as a success.
            if (s.registrarEvento) {
                const ActorMeta actor = s.actor ? s.actor() : ActorMeta{};
                RegistroActividadProvider::Evento e;
                e.descripcion = QStringLiteral("Cita reprogramada al ") + formatearFecha(nueva.date()) +
                                QStringLiteral(" a las ") + formatearHora(hora) + u'.';
                e.detallesJson = nlohmann::ordered_json::object();
                // Null when the order had no appointment before, so the key is present either way.
                e.detallesJson["fecha_anterior"] =
                    venta.agendadoPara ? nlohmann::ordered_json(core::json::utcIso(*venta.agendadoPara).toStdString())
                                       : nlohmann::ordered_json();
                e.detallesJson["fecha_nueva"] = nueva.toString(Qt::ISODate).toStdString();
                e.idNegocio = venta.idNegocio;
                e.idUsuarioSolicitante = actor.id;
                e.metodoAutorizacion = QStringLiteral("cajero_directo");
                e.monto = venta.total;
                e.nombreSolicitante = actor.nombre.isEmpty() ? QStringLiteral("Cajero") : actor.nombre;
                e.rolSolicitante = actor.rol.isEmpty() ? QStringLiteral("cajero") : actor.rol;
                e.tipoEvento = QStringLiteral("modificacion_pedido");
                e.titulo = QStringLiteral("Reprogramación Cita #") + venta.folio;
                e.folio = venta.folio;
                e.idVenta = venta.idVenta;
                e.idCorte = venta.idCorte;
                try {
                    s.registrarEvento(e);
                } catch (const std::exception& error) {
                    qWarning().noquote() << "[DialogoCambiarCita] Error al registrar actividad:" << error.what();
                }
            }
            // Accepting triggers the finished handler, which passes true to `listo`. A dialog
            // already hidden is left alone, so it doesn't report a second result.
            if (yo && yo->isVisible()) {
                yo->accept();
            }
        });
}

} // namespace korvel::ui
