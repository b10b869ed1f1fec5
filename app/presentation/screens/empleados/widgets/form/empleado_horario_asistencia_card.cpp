/*
 * Shows and edits an employee's attendance control, shift hours, working days, lateness tolerance,
 * fingerprint and QR badge. The card doesn't own these values: a user action sends a small change
 * through _cambiar, and mostrar later paints the resulting values. Between the two it keeps copies
 * of the hours and days last shown, which the time picker and the day chips start from. Picking an
 * hour, enrolling a fingerprint and showing the badge are delegated to the functions in _acciones,
 * and the last two need an employee that already exists.
 */
#include "app/presentation/screens/empleados/widgets/form/empleado_horario_asistencia_card.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/entities/hora_del_dia.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

// Gives only the look; the caller connects the click, and mostrar decides when the button is
// visible.
QPushButton* botonLimpiar(const QString& nombre, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(nombre);
    b->setToolTip(QStringLiteral("Quitar hora"));
    b->setFixedSize(32, 32);
    b->setIcon(core::MaterialIcon("close").icon(16, theme::color(theme::Rol::peligro)));
    theme::aplicarEstilo(b, theme::Estilo::botonDiscreto);
    return b;
}

} // namespace

// Builds every control once, without the employee's current hours, days or switch state; those
// appear with the first mostrar. The tolerance is the exception and is written here.
EmpleadoHorarioAsistenciaCard::EmpleadoHorarioAsistenciaCard(std::optional<domain::Empleado> empleado,
                                                             int toleranciaInicial, Acciones acciones,
                                                             CambioEmpleado cambiar, QWidget* parent)
    : SeccionEmpleadoForm(std::move(cambiar), parent), _empleado(std::move(empleado)), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("EmpleadoHorarioAsistenciaCard"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->setSpacing(6);
    exterior->addWidget(etiquetaSeccion(QStringLiteral("HORARIO, ASISTENCIA Y BIOMETRÍA"), this));
    auto* tarjeta = tarjetaFormulario(QStringLiteral("tarjetaHorario"));
    auto* col = new QVBoxLayout(tarjeta);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);
    exterior->addWidget(tarjeta);

    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiquetaFormulario(QStringLiteral("Control de Asistencia y Jornada"), 14, core::FontWeight::bold,
                                         theme::Rol::textoPrincipal));
    _estado = new QLabel(tarjeta);
    _estado->setObjectName(QStringLiteral("estadoControl"));
    textos->addWidget(_estado);
    cabecera->addLayout(textos, 1);
    _control = new ToggleSwitch(tarjeta);
    _control->setObjectName(QStringLiteral("interruptorAsistencia"));
    cabecera->addWidget(_control, 0, Qt::AlignVCenter);
    col->addLayout(cabecera);
    // Changes only the flag. Hours, days and tolerance stay in the form's values while the control
    // is off, so switching it back on brings them back as they were.
    connect(_control, &ToggleSwitch::clicked, this,
            [this](bool on) { _cambiar([on](ValoresEmpleadoForm& v) { v.controlAsistenciaActivo = on; }); });

    _inactivo =
        etiquetaFormulario(QStringLiteral("El control de jornada está inactivo para este colaborador. No "
                                          "checará asistencia ni aparecerá en la matriz semanal."),
                           12, core::FontWeight::regular, theme::Rol::textoSecundario, QStringLiteral("avisoInactivo"));
    col->addWidget(_inactivo);

    // Parent of everything that matters only with attendance control on, so mostrar can hide or
    // show the whole group with one call.
    _detalle = new QWidget(tarjeta);
    auto* det = new QVBoxLayout(_detalle);
    det->setContentsMargins(0, 0, 0, 0);
    det->setSpacing(10);
    col->addWidget(_detalle);

    auto* horas = new QHBoxLayout;
    horas->setSpacing(10);
    // Builds one hour column, run once for the entry and once for the exit. The flag entrada is
    // copied into both click handlers, so each button keeps working on its own hour. The pair
    // returned lets the caller store the hour button and its clear button together.
    const auto tile = [this, horas](bool entrada) {
        auto* caja = new QVBoxLayout;
        caja->addWidget(etiquetaSeccion(
            entrada ? QStringLiteral("Entrada Programada") : QStringLiteral("Salida Programada"), _detalle));
        auto* fila = new QHBoxLayout;
        auto* boton = new QPushButton(_detalle);
        boton->setObjectName(entrada ? QStringLiteral("tileEntrada") : QStringLiteral("tileSalida"));
        boton->setMinimumHeight(44);
        theme::aplicarEstilo(boton, theme::Estilo::botonSecundario);
        connect(boton, &QPushButton::clicked, this, [this, entrada] { elegir(entrada); });
        fila->addWidget(boton, 1);
        auto* limpiar =
            botonLimpiar(entrada ? QStringLiteral("limpiarEntrada") : QStringLiteral("limpiarSalida"), _detalle);
        connect(limpiar, &QPushButton::clicked, this, [this, entrada] {
            // Clearing removes the value altogether instead of storing an empty text, and mostrar
            // then hides this button because the hour has no value.
            _cambiar([entrada](ValoresEmpleadoForm& v) { (entrada ? v.horaInicio : v.horaFin).reset(); });
        });
        fila->addWidget(limpiar);
        caja->addLayout(fila);
        horas->addLayout(caja, 1);
        return std::pair{boton, limpiar};
    };
    std::tie(_entrada, _limpiarEntrada) = tile(true);
    std::tie(_salida, _limpiarSalida) = tile(false);
    det->addLayout(horas);

    det->addWidget(etiquetaSeccion(QStringLiteral("DÍAS LABORALES (LOS DESMARCADOS SON DÍAS DE DESCANSO)"), _detalle));
    auto* dias = new QHBoxLayout;
    dias->setSpacing(6);
    // Days are numbered 1 to 7 in the form's values, while _dias is indexed from 0, so day 1 sits
    // at index 0 and day 7 at index 6. mostrar uses the same offset.
    for (int d = 1; d <= 7; ++d) {
        auto* chip = new QPushButton(etiquetaDia(d), _detalle);
        chip->setObjectName(QStringLiteral("chipDia_%1").arg(d));
        chip->setCheckable(true);
        chip->setMinimumSize(44, 40);
        theme::aplicarEstilo(chip, theme::Estilo::chip);
        connect(chip, &QPushButton::clicked, this, [this, d](bool marcado) {
            // Starts from the days last shown and changes a single one. From {1, 3}, checking day
            // 2 gives {1, 3, 2}: additions go at the end, so the list must not be assumed sorted.
            // The search before adding avoids duplicates, and unchecking removes every copy of the
            // day.
            std::vector<int> copia = _diasActuales;
            if (marcado) {
                if (std::find(copia.begin(), copia.end(), d) == copia.end()) {
                    copia.push_back(d);
                }
            } else {
                copia.erase(std::remove(copia.begin(), copia.end(), d), copia.end());
            }
            _cambiar([copia](ValoresEmpleadoForm& v) { v.diasLaborales = copia; });
        });
        dias->addWidget(chip);
        _dias.at(d - 1) = chip;
    }
    dias->addStretch(1);
    det->addLayout(dias);
    _resumen = new QLabel(_detalle);
    _resumen->setObjectName(QStringLiteral("resumenDescanso"));
    _resumen->setWordWrap(true);
    det->addWidget(_resumen);
    // The clock link is read from the employee given at construction and is display only. A
    // missing id and an empty one are treated alike, and no label is created for either.
    if (_empleado && !_empleado->idChecadorExterno.value_or(QString()).isEmpty()) {
        det->addWidget(
            etiquetaFormulario(QStringLiteral("Vinculado a Checador USB: ID #%1").arg(*_empleado->idChecadorExterno),
                               12, core::FontWeight::medium, theme::Rol::primario));
    }

    auto* tol = new QHBoxLayout;
    auto* tolTextos = new QVBoxLayout;
    tolTextos->addWidget(etiquetaFormulario(QStringLiteral("Tolerancia de retardo"), 14, core::FontWeight::semiBold,
                                            theme::Rol::textoPrincipal));
    tolTextos->addWidget(etiquetaFormulario(QStringLiteral("Minutos de gracia antes de marcar retardo"), 12,
                                            core::FontWeight::regular, theme::Rol::textoSecundario));
    tol->addLayout(tolTextos, 1);
    _tolerancia = new CampoMonto(_detalle, 0);
    _tolerancia->setMaxLength(3);
    _tolerancia->setText(QString::number(toleranciaInicial));
    _tolerancia->setObjectName(QStringLiteral("campoTolerancia"));
    _tolerancia->setAlignment(Qt::AlignCenter);
    _tolerancia->setFixedWidth(72);
    _tolerancia->setMinimumHeight(40);
    theme::aplicarEstilo(_tolerancia, theme::Estilo::campo);
    tol->addWidget(_tolerancia);
    tol->addWidget(
        etiquetaFormulario(QStringLiteral("min"), 13, core::FontWeight::regular, theme::Rol::textoSecundario));
    det->addLayout(tol);
    // textEdited fires for typing but not for setText, so the initial text reports no change. "15"
    // gives 15 and "0" gives 0, while an emptied field isn't a number and gives 10. The field
    // itself stays empty in that case, since mostrar doesn't rewrite it, and the user can go on
    // typing.
    connect(_tolerancia, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int minutos = t.toInt(&ok);
        _cambiar([m = ok ? minutos : 10](ValoresEmpleadoForm& v) { v.toleranciaMinutos = m; });
    });

    auto* botones = new QHBoxLayout;
    _huella = new QPushButton(_detalle);
    _huella->setObjectName(QStringLiteral("botonHuella"));
    _huella->setMinimumHeight(44);
    _huella->setIcon(core::MaterialIcon("fingerprint").icon(18, theme::color(theme::Rol::primario)));
    theme::aplicarEstilo(_huella, theme::Estilo::botonSecundario);
    connect(_huella, &QPushButton::clicked, this, [this] {
        // Enrolment needs an existing employee to attach to, so during creation the button only
        // explains that the employee must be saved first.
        if (!_empleado) {
            SnackBar::show(this, QStringLiteral("Guarda el empleado primero para vincular su huella digital."),
                           SnackBar::Kind::warning, 4000);
            return;
        }
        if (!_acciones.enrolarHuella) {
            return;
        }
        // The call answers directly, and an answer without a template leaves the values as they
        // are. A new template joins the form's values like any other edit.
        if (const auto plantilla = _acciones.enrolarHuella(*_empleado)) {
            _cambiar([plantilla](ValoresEmpleadoForm& v) { v.huellaTemplate = plantilla; });
        }
    });
    botones->addWidget(_huella, 1);
    _gafete = new QPushButton(QStringLiteral("Ver Gafete QR"), _detalle);
    _gafete->setObjectName(QStringLiteral("botonGafete"));
    _gafete->setMinimumHeight(44);
    _gafete->setIcon(core::MaterialIcon("qr_code").icon(18, theme::color(theme::Rol::primario)));
    theme::aplicarEstilo(_gafete, theme::Estilo::botonSecundario);
    connect(_gafete, &QPushButton::clicked, this, [this] {
        if (!_empleado) {
            SnackBar::show(this, QStringLiteral("Guarda el empleado primero para generar su gafete."),
                           SnackBar::Kind::warning, 4000);
            return;
        }
        if (_acciones.verGafete) {
            // The badge is made from the employee as the form received it; edits made since then
            // are not part of it.
            _acciones.verGafete(*_empleado);
        }
    });
    botones->addWidget(_gafete, 1);
    det->addLayout(botones);
}

// Turns a stored hour into the picker's starting text, always as two digits each: hours 7 and
// minutes 5 become "07:05". A missing, empty or unreadable hour starts at "08:00", which is only a
// starting point and isn't stored unless the user confirms it.
QString EmpleadoHorarioAsistenciaCard::horaInicialPicker(const std::optional<QString>& texto) {
    const auto partes = domain::partesHora(texto.value_or(QString()));
    if (!texto || texto->isEmpty() || partes.piezas < 2 || !partes.horas || !partes.minutos) {
        return QStringLiteral("08:00");
    }
    return QStringLiteral("%1:%2").arg(*partes.horas, 2, 10, QChar(u'0')).arg(*partes.minutos, 2, 10, QChar(u'0'));
}

// Opens the picker on the hour last shown for the chosen side. The picker answers through a
// callback, possibly after this card is gone, so the card is held by a QPointer. An answer without
// an hour keeps the current one.
void EmpleadoHorarioAsistenciaCard::elegir(bool entrada) {
    if (!_acciones.elegirHora) {
        return;
    }
    const QString inicial = horaInicialPicker(entrada ? _horaInicio : _horaFin);
    QPointer<EmpleadoHorarioAsistenciaCard> yo(this);
    _acciones.elegirHora(this, inicial, [yo, entrada](std::optional<QString> hora) {
        if (!yo || !hora) {
            return;
        }
        yo->_cambiar([entrada, hora](ValoresEmpleadoForm& v) { (entrada ? v.horaInicio : v.horaFin) = hora; });
    });
}

// Paints the whole card from v and must not report changes itself, because the owner calls it
// after each change. Of the editable controls only the tolerance field is left out, which keeps
// the cursor in place while the user types.
void EmpleadoHorarioAsistenciaCard::mostrar(const ValoresEmpleadoForm& v) {
    // Kept for elegir and the day chips, which run later and have no access to v. Stale copies
    // would make the next click on a chip bring back old days.
    _horaInicio = v.horaInicio;
    _horaFin = v.horaFin;
    _diasActuales = v.diasLaborales;
    _control->setChecked(v.controlAsistenciaActivo);
    _estado->setText(v.controlAsistenciaActivo ? QStringLiteral("Activo: sujeto a reloj checador y puntualidad")
                                               : QStringLiteral("Inactivo: no checa ni aparece en matriz semanal"));
    _estado->setStyleSheet(v.controlAsistenciaActivo ? theme::hoja("font-size: 12px; color: @exitoFuerte;")
                                                     : theme::hoja("font-size: 12px; color: @textoSecundario;"));
    _inactivo->setVisible(!v.controlAsistenciaActivo);
    _detalle->setVisible(v.controlAsistenciaActivo);
    const auto texto = [](const std::optional<QString>& h) {
        return h && !h->isEmpty() ? *h : QStringLiteral("--:--");
    };
    _entrada->setText(texto(v.horaInicio));
    _salida->setText(texto(v.horaFin));
    const auto reloj = core::MaterialIcon("schedule").icon(18, theme::color(theme::Rol::textoSecundario));
    _entrada->setIcon(v.horaInicio ? QIcon() : reloj);
    _salida->setIcon(v.horaFin ? QIcon() : reloj);
    _limpiarEntrada->setVisible(v.horaInicio.has_value());
    _limpiarSalida->setVisible(v.horaFin.has_value());
    for (int d = 1; d <= 7; ++d) {
        _dias.at(d - 1)->setChecked(std::find(v.diasLaborales.begin(), v.diasLaborales.end(), d) !=
                                    v.diasLaborales.end());
    }
    // Reads the chips, so it has to come after the loop that sets them. With all seven days
    // checked there is no day of rest, and the summary takes the warning colour; with six or fewer
    // it takes the success colour.
    const bool todos = std::all_of(_dias.begin(), _dias.end(), [](QPushButton* b) { return b->isChecked(); });
    _resumen->setText(resumenDescanso(v.diasLaborales));
    _resumen->setStyleSheet(todos ? theme::hoja("font-size: 12px; color: @avisoFuerte;")
                                  : theme::hoja("font-size: 12px; color: @exitoFuerte;"));
    // A fingerprint counts as linked if the form's values hold one or the employee already came
    // with one, so the label changes right after an enrolment. Empty templates count as none.
    const bool vinculada = !v.huellaTemplate.value_or(QString()).isEmpty() ||
                           (_empleado && !_empleado->huellaTemplate.value_or(QString()).isEmpty());
    _huella->setText(vinculada ? QStringLiteral("Huella Vinculada 🟢") : QStringLiteral("Enrolar Huella USB"));
}

} // namespace korvel::ui
