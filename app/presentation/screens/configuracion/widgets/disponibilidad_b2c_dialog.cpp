/*
 * Shows a modal dialog that edits a weekly offer window: seven weekday chips plus a start and an
 * end hour. The constructor parses the incoming hour texts and copies the days, and from then on
 * chip toggles and picked hours write straight into the dialog's own state. The hour buttons are
 * relabelled from that state, and ventana() turns it back into the window to write. Saving and
 * cancelling only close the dialog with a result code, so read the window after an accepted
 * result.
 */
#include "app/presentation/screens/configuracion/widgets/disponibilidad_b2c_dialog.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_reglas.h"
#include "app/presentation/screens/configuracion/widgets/b2c_kit.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Index 0 is Monday, so day number = index + 1: "Lunes" is 1 and "Domingo" is 7. The day numbers
// in _dias follow the same count.
constexpr const char* kDias[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"};

QPushButton* botonHora(const QString& nombre) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                 "@bordeFuerte; border-radius: 12px; font-weight: 600; padding: 0 14px; }"));
    return b;
}

} // namespace

// The chips show the days passed in, and _dias is a copy, so the caller's vector stays untouched
// while the user taps.
DisponibilidadB2cDialog::DisponibilidadB2cDialog(const QString& nombre, const std::vector<int>& dias,
                                                 const QString& inicio, const QString& fin, ElegirHora elegirHora,
                                                 QWidget* parent)
    : QDialog(parent), _elegirHora(std::move(elegirHora)), _dias(dias), _inicio(b2c_catalogo::horaDeTexto(inicio)),
      _fin(b2c_catalogo::horaDeTexto(fin)) {
    setObjectName(QStringLiteral("DisponibilidadB2cDialog"));
    setWindowTitle(QStringLiteral("Horario de disponibilidad"));
    setModal(true);
    setMinimumWidth(540);
    setStyleSheet(theme::hoja("#DisponibilidadB2cDialog { background: @superficie; }"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 18, 20, 16);
    raiz->addWidget(etiquetaFormulario(QStringLiteral("Horario de disponibilidad:\n") + nombre, 16,
                                       core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("tituloHorario")));
    auto* contenido = new QWidget;
    contenido->setFixedWidth(480);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 8, 0, 8);
    v->setSpacing(10);
    v->addWidget(
        etiquetaFormulario(QStringLiteral("Días disponibles:"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 8, 8);
    for (int i = 0; i < 7; ++i) {
        const int dia = i + 1;
        // The name is decoded from UTF-8 before it is cut, so left(3) counts characters and not
        // bytes: "Miércoles" gives "Mié".
        QPushButton* chip =
            botonEleccion(QString::fromUtf8(kDias[i]).left(3), QStringLiteral("dia_%1").arg(dia), Rol::primario);
        // Set before toggled is connected. The other way round, checking a chip for a stored day
        // would already run alternarDia while the dialog is being built.
        chip->setChecked(std::find(_dias.begin(), _dias.end(), dia) != _dias.end());
        // The lambda holds its own copy of dia, since the loop variable is gone when the chip is
        // tapped. _dias is moved into alternarDia and replaced by the result.
        connect(chip, &QPushButton::toggled, this,
                [this, dia](bool on) { _dias = b2c_catalogo::alternarDia(std::move(_dias), dia, on); });
        flujo->addWidget(chip);
    }
    v->addWidget(chips);
    v->addWidget(
        etiquetaFormulario(QStringLiteral("Rango de horas:"), 13, core::FontWeight::semiBold, Rol::textoFuerte));
    auto* horas = new QHBoxLayout;
    _botonInicio = botonHora(QStringLiteral("horaInicio"));
    _botonFin = botonHora(QStringLiteral("horaFin"));
    horas->addWidget(_botonInicio);
    horas->addWidget(_botonFin);
    v->addLayout(horas);
    connect(_botonInicio, &QPushButton::clicked, this, [this] { elegir(true); });
    connect(_botonFin, &QPushButton::clicked, this, [this] { elegir(false); });
    contenido->setObjectName(QStringLiteral("contenidoHorario"));
    contenido->setAttribute(Qt::WA_StyledBackground, true);
    contenido->setStyleSheet(theme::hoja("#contenidoHorario { background: @superficie; }"));
    QScrollArea* area = areaDesplazable(contenido);
    area->viewport()->setAutoFillBackground(false);
    raiz->addWidget(area);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarHorario"));
    cancelar->setMinimumHeight(44);
    cancelar->setCursor(Qt::PointingHandCursor);
    cancelar->setStyleSheet(theme::hoja("QPushButton { background: transparent; color: @textoMedio; border: none; "
                                        "font-weight: 600; padding: 0 16px; }"));
    QPushButton* guardar = b2c_kit::botonGuardar(QStringLiteral("Guardar"), QStringLiteral("guardarHorario"));
    // Enter presses this button unless focus has moved to another button that takes Enter itself.
    guardar->setDefault(true);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(guardar, &QPushButton::clicked, this, &QDialog::accept);
    pie->addWidget(cancelar);
    pie->addWidget(guardar);
    raiz->addLayout(pie);
    // Must come after both hour buttons exist, because it writes their texts.
    mostrarHoras();
}

// Reads the live state, which already holds every toggle and picked hour, even when the dialog was
// cancelled.
visibilidad_b2c::Ventana DisponibilidadB2cDialog::ventana() const {
    return {_dias, b2c_catalogo::textoDeHora(_inicio), b2c_catalogo::textoDeHora(_fin)};
}

void DisponibilidadB2cDialog::mostrarHoras() {
    _botonInicio->setText(QStringLiteral("Inicio: ") + core::TimeUtils::format12Hour(_inicio));
    _botonFin->setText(QStringLiteral("Fin: ") + core::TimeUtils::format12Hour(_fin));
}

// One handler serves both buttons, and esInicio travels with the reply so that the answer lands on
// the right hour. The injected picker is used when there is one, else the 12-hour picker.
void DisponibilidadB2cDialog::elegir(bool esInicio) {
    // The picker may answer after this dialog is gone, so the reply goes through a QPointer and
    // not through this.
    QPointer<DisponibilidadB2cDialog> yo(this);
    auto listo = [yo, esInicio](std::optional<core::TimeOfDay> hora) {
        // An empty hour means nothing was chosen: the old hour and its label stay.
        if (!yo || !hora) {
            return;
        }
        (esInicio ? yo->_inicio : yo->_fin) = *hora;
        yo->mostrarHoras();
    };
    const core::TimeOfDay actual = esInicio ? _inicio : _fin;
    if (_elegirHora) {
        _elegirHora(this, actual, listo);
    } else {
        pickTime12Hour(this, actual, listo);
    }
}

} // namespace korvel::ui
