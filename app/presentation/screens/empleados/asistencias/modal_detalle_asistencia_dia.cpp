/*
 * Builds the panel for one employee's day, from a stored attendance row or from none, and turns
 * the edits back into a row to save. The constructor lays out a read-only summary and fills the
 * two editable widgets. On save, guardar passes the row made by filaAGuardar to the provider, and
 * ocupado locks the buttons until the answer arrives. Closing goes through the BottomSheet that
 * hosts the widget. Because _asistencia may be empty, each read of it needs a fallback.
 */
#include "app/presentation/screens/empleados/asistencias/modal_detalle_asistencia_dia.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/celda_asistencia.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// Pairs the value written to estadoEntrada with the text the combo shows for it.
struct OpcionEstado {
    const char* valor;
    const char* etiqueta;
};
// The order here is the order in the combo. Index 0 is also the fallback for a state that is not
// in the list, so moving "puntual" from the top changes that default.
constexpr OpcionEstado kEstados[] = {
    {"puntual", "🟢 Puntual"},        {"retardo", "🟡 Retardo"},
    {"falta", "🔴 Falta Injustificada"}, {"justificado", "🟣 Permiso / Justificado"},
    {"descanso", "⚪ Día de Descanso"},
};

// Converts to local time before formatting, so an instant kept in UTC shows this machine's clock
// time. A missing instant gives "--:--".
QString hora12(const std::optional<QDateTime>& instante) {
    return instante ? core::formatTime12h(instante->toLocalTime().time()) : QStringLiteral("--:--");
}

// Raises just the first letter and leaves the rest alone: "lunes 05 enero, 2026" becomes "Lunes 05
// enero, 2026".
QString encabezadoDia(const QDate& dia) {
    const QString texto = core::formatDate(dia, QStringLiteral("dddd dd MMMM, yyyy"));
    return texto.isEmpty() ? texto : texto.left(1).toUpper() + texto.mid(1);
}

// Stacks a title, a value and an optional foot in a box that has no parent yet. The box adopts the
// labels through its layout, and the grid that receives the box adopts it in turn.
QWidget* dato(const QString& titulo, QLabel* valor, QLabel* pie = nullptr) {
    auto* caja = new QWidget;
    auto* col = new QVBoxLayout(caja);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(3);
    col->addWidget(kit::etiqueta(titulo, 10.5, FontWeight::bold, Rol::textoApagado));
    col->addWidget(valor);
    if (pie != nullptr) {
        col->addWidget(pie);
    }
    return caja;
}

} // namespace

ModalDetalleAsistenciaDia::ModalDetalleAsistenciaDia(std::optional<domain::AsistenciaEmpleado> asistencia,
                                                     domain::Empleado empleado, QDateTime diaSeleccionado,
                                                     QString idNegocio,
                                                     std::shared_ptr<AsistenciasProvider> asistencias, QWidget* parent)
    : QWidget(parent), _asistencia(std::move(asistencia)), _empleado(std::move(empleado)),
      _dia(std::move(diaSeleccionado)), _idNegocio(std::move(idNegocio)), _asistencias(std::move(asistencias)) {
    setObjectName(QStringLiteral("ModalDetalleAsistenciaDia"));
    setMinimumWidth(360);
    setMaximumWidth(500);
    // Held separately because the form has no control for the exit state: filaAGuardar writes this
    // value back as it came, or "pendiente" for a day without a row.
    _estadoSalida = _asistencia ? _asistencia->estadoSalida : QStringLiteral("pendiente");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 18, 22, 20);
    col->setSpacing(14);

    QToolButton* cerrarCabecera = nullptr;
    col->addWidget(kit::cabecera("event_note", _empleado.nombre, encabezadoDia(_dia.date()),
                                 QStringLiteral("cerrarDetalle"), &cerrarCabecera));
    connect(cerrarCabecera, &QToolButton::clicked, this, &ModalDetalleAsistenciaDia::cerrar);
    col->addWidget(construirResumen());

    col->addWidget(
        kit::etiqueta(QStringLiteral("ESTADO DE ASISTENCIA (ADMINISTRADOR)"), 11, FontWeight::bold, Rol::textoFuerte));
    _estado = new QComboBox;
    _estado->setObjectName(QStringLiteral("estadoAsistencia"));
    _estado->setMinimumHeight(44);
    for (const auto& o : kEstados) {
        _estado->addItem(QString::fromUtf8(o.etiqueta), QString::fromLatin1(o.valor));
    }
    // findData gives -1 for a state outside kEstados and max turns that into 0, so the combo is
    // never blank and filaAGuardar always finds a current value.
    const int actual = _estado->findData(_asistencia ? _asistencia->estadoEntrada : QStringLiteral("puntual"));
    _estado->setCurrentIndex(std::max(0, actual));
    col->addWidget(_estado);

    col->addWidget(
        kit::etiqueta(QStringLiteral("NOTAS / MOTIVO DE JUSTIFICACIÓN"), 11, FontWeight::bold, Rol::textoFuerte));
    _notas = new QPlainTextEdit;
    _notas->setObjectName(QStringLiteral("notasAsistencia"));
    _notas->setPlaceholderText(QStringLiteral("Ej. Permiso médico autorizado, tráfico inusual..."));
    _notas->setPlainText(_asistencia ? _asistencia->notas.value_or(QString()) : QString());
    // Tab moves on to the next control rather than typing a tab into the note.
    _notas->setTabChangesFocus(true);
    const int linea = _notas->fontMetrics().lineSpacing();
    // Room for two text lines plus 26 px: with a line spacing of 17 the box is 60 px high, and
    // longer notes scroll inside it.
    _notas->setFixedHeight(2 * linea + 26);
    col->addWidget(_notas);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _cerrar = kit::botonSecundario(QStringLiteral("Cerrar"), QStringLiteral("cerrarAjuste"));
    connect(_cerrar, &QPushButton::clicked, this, &ModalDetalleAsistenciaDia::cerrar);
    _guardar = kit::botonPrincipal(QStringLiteral("Guardar Ajuste"), QStringLiteral("guardarAjuste"), Rol::primario);
    // The stack inside the save button: page 0 holds its label and page 1 the loading wheel.
    // ocupado switches between them.
    _contenidoGuardar = kit::contenidoConRueda(_guardar);
    connect(_guardar, &QPushButton::clicked, this, &ModalDetalleAsistenciaDia::guardar);
    botones->addWidget(_cerrar, 1);
    botones->addWidget(_guardar, 1);
    col->addLayout(botones);
}

// Reads _asistencia and _empleado, so both must be set before it runs. Its labels are not kept in
// members, so the summary shows the day as it was on opening and does not follow the combo.
QWidget* ModalDetalleAsistenciaDia::construirResumen() {
    auto* caja = new QFrame;
    caja->setObjectName(QStringLiteral("resumenDia"));
    // The id selector keeps the border and background on this frame; a bare rule would also reach
    // the labels inside it.
    caja->setStyleSheet(
        theme::hoja("#resumenDia { background: @superficieTenue; border: 1px solid @borde; border-radius: 12px; }"));
    auto* rejilla = new QGridLayout(caja);
    rejilla->setContentsMargins(14, 12, 14, 12);
    rejilla->setHorizontalSpacing(16);
    rejilla->setVerticalSpacing(12);

    // Both ends are needed: with just one of them set, the text is "Sin horario fijo" rather than
    // half a range.
    const QString horario = _empleado.horaInicio && _empleado.horaFin
                                ? asistencias::textoHora(*_empleado.horaInicio) + QStringLiteral(" a ") +
                                      asistencias::textoHora(*_empleado.horaFin)
                                : QStringLiteral("Sin horario fijo");
    auto* horarioLabel = kit::etiqueta(horario, 13.5, FontWeight::semiBold, Rol::textoPrincipal, u"horarioProgramado");
    rejilla->addWidget(dato(QStringLiteral("HORARIO PROGRAMADO"), horarioLabel), 0, 0);

    const auto metodo = _asistencia ? _asistencia->metodoEntrada : std::nullopt;
    auto* metodoFila = new QWidget;
    auto* metodoH = new QHBoxLayout(metodoFila);
    metodoH->setContentsMargins(0, 0, 0, 0);
    metodoH->setSpacing(6);
    auto* icono = new QLabel;
    // An empty optional compares unequal to a string, so a day with no row or no method ends at
    // the touch_app icon, as does a method other than "huella" or "qr".
    const core::MaterialIcon glifo = metodo == u"huella" ? core::MaterialIcon("fingerprint")
                                     : metodo == u"qr"   ? core::MaterialIcon("qr_code_2")
                                                         : core::MaterialIcon("touch_app");
    icono->setPixmap(glifo.pixmap(18, theme::color(Rol::primario)));
    metodoH->addWidget(icono);
    // A missing or empty method reads "PENDIENTE"; "qr" reads "QR".
    const QString metodoTexto = metodo && !metodo->isEmpty() ? metodo->toUpper() : QStringLiteral("PENDIENTE");
    metodoH->addWidget(kit::etiqueta(metodoTexto, 13.5, FontWeight::semiBold, Rol::textoPrincipal, u"metodoChecado"),
                       1);
    // dato takes a single QLabel as its value. This value is an icon beside a text, so the cell
    // repeats dato's column by hand with the same margins and spacing to stay aligned with its
    // neighbours.
    auto* metodoCaja = new QWidget;
    auto* metodoCol = new QVBoxLayout(metodoCaja);
    metodoCol->setContentsMargins(0, 0, 0, 0);
    metodoCol->setSpacing(3);
    metodoCol->addWidget(kit::etiqueta(QStringLiteral("MÉTODO DE CHECADO"), 10.5, FontWeight::bold, Rol::textoApagado));
    metodoCol->addWidget(metodoFila);
    rejilla->addWidget(metodoCaja, 0, 1);

    const bool retardo = _asistencia && _asistencia->estadoEntrada == u"retardo";
    auto* entrada = kit::etiqueta(hora12(_asistencia ? _asistencia->entradaReal : std::nullopt), 16,
                                  FontWeight::extraBold, retardo ? Rol::aviso : Rol::exito, u"entradaReal");
    QLabel* pieEntrada = nullptr;
    // The foot stays null unless there are minutes to show, and dato then adds no line: 12 gives
    // "+12 min retardo", 0 gives nothing.
    if (_asistencia && _asistencia->minutosRetardo > 0) {
        pieEntrada = kit::etiqueta(QStringLiteral("+%1 min retardo").arg(_asistencia->minutosRetardo), 11.5,
                                   FontWeight::semiBold, Rol::aviso, u"minutosRetardo");
    }
    rejilla->addWidget(dato(QStringLiteral("ENTRADA REAL"), entrada, pieEntrada), 1, 0);

    // Without a row the state is an empty string, which matches neither name below and so takes
    // the neutral colour.
    const QString estadoSalida = _asistencia ? _asistencia->estadoSalida : QString();
    const Rol colorSalida = estadoSalida == u"tiempo_extra"        ? Rol::info
                            : estadoSalida == u"salida_anticipada" ? Rol::aviso
                                                                   : Rol::textoPrincipal;
    auto* salida = kit::etiqueta(hora12(_asistencia ? _asistencia->salidaReal : std::nullopt), 16,
                                 FontWeight::extraBold, colorSalida, u"salidaReal");
    QLabel* pieSalida = nullptr;
    if (_asistencia && _asistencia->minutosExtra > 0) {
        pieSalida = kit::etiqueta(QStringLiteral("+%1 min extra").arg(_asistencia->minutosExtra), 11.5,
                                  FontWeight::semiBold, Rol::info, u"minutosExtra");
    }
    rejilla->addWidget(dato(QStringLiteral("SALIDA REAL"), salida, pieSalida), 1, 1);
    return caja;
}

// Starts from a copy of the stored row, so what the form does not edit, such as the check-in times
// and the minutes, survives the save. Without a row, the identity and the day come from the
// constructor's arguments. It changes no member, so it can be called at any time after
// construction.
domain::AsistenciaEmpleado ModalDetalleAsistenciaDia::filaAGuardar() const {
    domain::AsistenciaEmpleado fila;
    if (_asistencia) {
        fila = *_asistencia;
    } else {
        fila.idNegocio = _idNegocio;
        fila.idEmpleado = _empleado.id;
        fila.fecha = _dia;
        fila.creadoEn = core::Clock::now();
        // Copied rather than read from the clock again, so both stamps of a new row are equal.
        fila.actualizadoEn = fila.creadoEn;
    }
    fila.estadoEntrada = _estado->currentData().toString();
    fila.estadoSalida = _estadoSalida;
    const QString notas = _notas->toPlainText().trimmed();
    if (!notas.isEmpty()) {
        fila.notas = notas; // an empty note keeps the row's own
    }
    return fila;
}

// Locks the form, sends the row and waits for the answer in a callback. Success closes the modal;
// failure unlocks it with the edits still in place for another try.
void ModalDetalleAsistenciaDia::guardar() {
    if (_guardando) {
        return;
    }
    ocupado(true);
    QPointer<ModalDetalleAsistenciaDia> yo(this);
    // Taken before the modal closes, because the success message needs a widget that is still
    // there afterwards.
    QPointer<QWidget> ventana = window();
    esperarFuturo(_asistencias.get(), _asistencias->guardarAsistenciaManual(filaAGuardar()),
                  [yo, ventana](const Resultado<std::monostate>& r) {
                      // The wait is given the state holder, not this widget, so the answer may
                      // come after the modal is gone.
                      if (!yo) {
                          return;
                      }
                      if (!r.ok()) {
                          yo->ocupado(false);
                          SnackBar::show(yo, QStringLiteral("Error al actualizar: ") + r.error, SnackBar::Kind::error);
                          return;
                      }
                      yo->cerrar();
                      // The window is checked on its own: it can have been destroyed while the
                      // save was running.
                      if (ventana) {
                          SnackBar::show(ventana, QStringLiteral("Registro de asistencia actualizado."),
                                         SnackBar::Kind::success, 4000);
                      }
                  });
}

// Keeps the flag, the two lower buttons and the wheel in step. guardar sets it before the request
// and clears it on failure; on success the modal closes instead.
void ModalDetalleAsistenciaDia::ocupado(bool si) {
    _guardando = si;
    _cerrar->setEnabled(!si);
    _guardar->setEnabled(!si);
    _contenidoGuardar->setCurrentIndex(si ? 1 : 0);
}

// Looks up the sheet that holds this widget and finishes it. With no sheet found, it does nothing.
void ModalDetalleAsistenciaDia::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

// Creates the modal without a parent and hands it to abrirModalAdaptable, which puts it over the
// context. The pointer returned is for reaching the open modal, not for waiting on a result.
ModalDetalleAsistenciaDia* ModalDetalleAsistenciaDia::mostrar(QWidget* contexto,
                                                              std::optional<domain::AsistenciaEmpleado> asistencia,
                                                              domain::Empleado empleado, QDateTime diaSeleccionado,
                                                              QString idNegocio,
                                                              std::shared_ptr<AsistenciasProvider> asistencias) {
    auto* modal = new ModalDetalleAsistenciaDia(std::move(asistencia), std::move(empleado), std::move(diaSeleccionado),
                                                std::move(idNegocio), std::move(asistencias));
    abrirModalAdaptable(contexto, modal);
    return modal;
}

} // namespace korvel::ui
