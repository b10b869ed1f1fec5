/*
 * Builds the loyalty-settings panel and keeps what it shows in step with its fields. The
 * constructor creates the widgets and connects them, then cargar copies the held business into
 * them, or waits for the provider's changed signal when no business is held yet. Edits to the
 * switch, the fields or the chips end in actualizar, which redraws the derived parts from the
 * current inputs. guardar turns those same inputs into a configuration, hands it to the provider
 * and reports the outcome in a snack bar. The chosen months have no field of their own: they live
 * in _meses, which the month chips write.
 */
#include "app/presentation/screens/marketing/puntos_fidelidad_admin_widget.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/screens/marketing/marketing_textos.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Each value gets one chip and is compared with _meses, so a stored number of months outside this
// list leaves no chip marked, yet it is still what guardar sends until a chip is pressed.
constexpr int kMeses[] = {3, 6, 12, 24, 0};
// Shortcuts for the percentage field, not limits on it: a typed figure can match none of them.
constexpr double kPorcentajes[] = {3, 5, 10};

// Returned without a parent; the layout it is added to gives it one. The object name is how the
// button can be found from outside.
QPushButton* chip(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    theme::aplicarEstilo(b, theme::Estilo::chip);
    return b;
}

// Sets the checked state and the style together, since the look comes from the style applied here.
// setChecked does not emit clicked, so calling this from a redraw does not run a chip's click
// handler.
void marcar(QPushButton* b, bool elegido) {
    b->setChecked(elegido);
    theme::aplicarEstilo(b, elegido ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
}

// A figure with its sign before or after it; a comma reads as the point, and `decimales` 0 takes whole points.
QLineEdit* campoConAfijo(QVBoxLayout* v, const QString& rotulo, const QString& nombre, const QString& pista,
                         const QString& prefijo, const QString& sufijo, int decimales = 2) {
    // The label goes straight into the column and the field into a row below it. An empty prefix
    // or suffix adds no label, so the field, which has the stretch, takes that width too.
    v->addWidget(etiquetaFormulario(rotulo, 13, core::FontWeight::semiBold, Rol::textoFuerte));
    auto* fila = new QHBoxLayout;
    if (!prefijo.isEmpty()) {
        fila->addWidget(etiquetaFormulario(prefijo, 15, core::FontWeight::bold, Rol::textoSecundario));
    }
    auto* e = new CampoMonto(nullptr, decimales);
    e->setComa(ComaMonto::puntoDecimal);
    e->setObjectName(nombre);
    e->setPlaceholderText(pista);
    e->setMinimumHeight(44);
    theme::aplicarEstilo(e, theme::Estilo::campo);
    fila->addWidget(e, 1);
    if (!sufijo.isEmpty()) {
        fila->addWidget(etiquetaFormulario(sufijo, 15, core::FontWeight::bold, Rol::textoSecundario));
    }
    v->addLayout(fila);
    return e;
}

// Adds a card to `columna` and returns the layout inside it, so callers append content without
// handling the frame. An empty title adds no heading, which lets the header card draw its own row
// with icon and switch.
QVBoxLayout* tarjeta(QVBoxLayout* columna, const QString& titulo, const QString& nombre) {
    QFrame* t = tarjetaFormulario(nombre);
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(8);
    if (!titulo.isEmpty()) {
        v->addWidget(etiquetaFormulario(titulo, 15, core::FontWeight::bold, Rol::textoPrincipal));
    }
    columna->addWidget(t);
    return v;
}

} // namespace

PuntosFidelidadAdminWidget::PuntosFidelidadAdminWidget(std::shared_ptr<NegocioProvider> negocio, QWidget* parent)
    : QWidget(parent), _negocio(std::move(negocio)) {
    setObjectName(QStringLiteral("PuntosFidelidadAdminWidget"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* columna = columnaCentradaDesplazable(raiz, 580, 14);

    // The header card sits directly in the column, outside _opciones, so the switch stays
    // reachable when the programme is off and the other settings are hidden.
    QVBoxLayout* cabecera = tarjeta(columna, QString(), QStringLiteral("tarjetaProgramaFidelidad"));
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("loyalty").pixmap(28, theme::color(Rol::violeta)));
    fila->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->addWidget(
        etiquetaFormulario(QStringLiteral("Puntos de Fidelidad"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    _linea = etiquetaFormulario(QString(), 13, core::FontWeight::regular, Rol::textoSecundario,
                                QStringLiteral("lineaProgramaFidelidad"));
    textos->addWidget(_linea);
    fila->addLayout(textos, 1);
    _activa = new ToggleSwitch;
    _activa->setObjectName(QStringLiteral("switchFidelidad"));
    fila->addWidget(_activa);
    cabecera->addLayout(fila);
    // The handler takes no argument because actualizar reads the switch itself.
    connect(_activa, &ToggleSwitch::toggled, this, [this] {
        Haptics::light();
        actualizar();
    });

    // Holds the rates, validity and simulation cards so that actualizar can hide them in one call.
    // The save button is added to the column instead, which keeps it available for saving a
    // programme that has just been switched off.
    _opciones = new QWidget;
    _opciones->setObjectName(QStringLiteral("opcionesFidelidad"));
    auto* opciones = new QVBoxLayout(_opciones);
    opciones->setContentsMargins(0, 0, 0, 0);
    opciones->setSpacing(14);
    columna->addWidget(_opciones);

    QVBoxLayout* tasas =
        tarjeta(opciones, QStringLiteral("Tasas de Acumulación y Canje"), QStringLiteral("tarjetaTasas"));
    _porcentaje =
        campoConAfijo(tasas, QStringLiteral("Porcentaje de la compra devuelto en puntos (%):"),
                      QStringLiteral("campoPorcentaje"), QStringLiteral("Ej. 5.0"), QString(), QStringLiteral("%"));
    auto* chips = new QHBoxLayout;
    for (const double p : kPorcentajes) {
        QPushButton* b = chip(QStringLiteral("%1%").arg(p), QStringLiteral("chipPorcentaje%1").arg(p));
        // Writes the figure into the field, so the field stays the single source of the
        // percentage: the chip for 5 writes "5.0". The explicit actualizar matters when the field
        // already reads "5.0", because setText with the same text emits no textChanged, while the
        // click has already toggled the checkable button and its mark must be restored.
        connect(b, &QPushButton::clicked, this, [this, p] {
            _porcentaje->setText(QString::number(p, 'f', 1));
            actualizar();
        });
        // The value is kept beside its button so that actualizar can decide each mark by comparing
        // numbers rather than chip texts.
        _chipsPorcentaje.emplace_back(p, b);
        chips->addWidget(b);
    }
    chips->addStretch();
    tasas->addLayout(chips);
    _valorPunto =
        campoConAfijo(tasas, QStringLiteral("Valor de cada punto en pesos al pagar ($ MXN):"),
                      QStringLiteral("campoValorPunto"), QStringLiteral("Ej. 1.00"), QStringLiteral("$ "), QString());
    _minimo = campoConAfijo(tasas, QStringLiteral("Mínimo de puntos requeridos para canjear (opcional):"),
                            QStringLiteral("campoMinimoPuntos"),
                            QStringLiteral("0 para permitir canjear desde 1 punto"), QString(), QString(), 0);
    // From here on, a text change in these fields runs actualizar, which touches widgets created
    // further down. The fields must therefore stay unwritten until the constructor has built
    // everything.
    for (QLineEdit* e : {_porcentaje, _valorPunto, _minimo}) {
        connect(e, &QLineEdit::textChanged, this, &PuntosFidelidadAdminWidget::actualizar);
    }

    QVBoxLayout* vigencia =
        tarjeta(opciones, QStringLiteral("Vigencia / Vencimiento de los Puntos"), QStringLiteral("tarjetaVigencia"));
    vigencia->addWidget(etiquetaFormulario(QStringLiteral("Indica cuánto tiempo tienen tus clientes para utilizar sus "
                                                          "puntos acumulados antes de que expiren:"),
                                           13, core::FontWeight::regular, Rol::textoSecundario));
    // Five chips do not fit one row of a narrow panel: they wrap.
    auto* chipsMeses = new QWidget;
    auto* filaMeses = new FlowLayout(chipsMeses);
    for (const int m : kMeses) {
        QPushButton* b = chip(etiquetaVencimientoPuntos(m), QStringLiteral("chipMeses%1").arg(m));
        // Pressing the chosen chip again gives no haptic tick, but still redraws: the click has
        // unchecked the button, and actualizar checks it again.
        connect(b, &QPushButton::clicked, this, [this, m] {
            if (m != _meses) {
                Haptics::selection();
                _meses = m;
            }
            actualizar();
        });
        _chipsMeses.emplace_back(m, b);
        filaMeses->addWidget(b);
    }
    vigencia->addWidget(chipsMeses);

    QVBoxLayout* simulacion =
        tarjeta(opciones, QStringLiteral("Simulación para tu cliente:"), QStringLiteral("tarjetaSimulacion"));
    _simulacion = etiquetaFormulario(QString(), 14, core::FontWeight::regular, Rol::textoFuerte,
                                     QStringLiteral("simulacionPuntos"));
    // The sentence set by actualizar carries bold and colour tags, so the format is fixed rather
    // than left to detection.
    _simulacion->setTextFormat(Qt::RichText);
    simulacion->addWidget(_simulacion);
    _vigencia = etiquetaFormulario(QString(), 13, core::FontWeight::regular, Rol::textoSecundario,
                                   QStringLiteral("lineaVigencia"));
    QFont italica = _vigencia->font();
    italica.setItalic(true);
    _vigencia->setFont(italica);
    simulacion->addWidget(_vigencia);

    _guardar = new QPushButton(QStringLiteral("Guardar Configuración"));
    _guardar->setObjectName(QStringLiteral("guardarFidelidad"));
    _guardar->setIcon(core::MaterialIcon("save").icon(20, theme::color(Rol::textoInverso)));
    _guardar->setMinimumHeight(52);
    _guardar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    // A child of the button placed by hand in setGuardando, since no layout manages it.
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 18, _guardar);
    _rueda->hide();
    columna->addWidget(_guardar);
    columna->addStretch();
    connect(_guardar, &QPushButton::clicked, this, &PuntosFidelidadAdminWidget::guardar);

    // The business may arrive after the panel is built. Once it has been loaded, later changes are
    // ignored, so a refresh of the provider does not overwrite what the owner is typing.
    if (_negocio) {
        connect(_negocio.get(), &NegocioProvider::changed, this, [this] {
            if (!_cargado) {
                cargar();
            }
        });
    }
    // cargar returns early while no business is held, so the separate actualizar call is what
    // gives the panel its first consistent look in that case.
    cargar();
    actualizar();
}

// Does its work once. A call without a provider or a business leaves _cargado false, so the next
// changed signal tries again.
void PuntosFidelidadAdminWidget::cargar() {
    if (_cargado || !_negocio || !_negocio->negocio()) {
        return;
    }
    const domain::Negocio& n = *_negocio->negocio();
    _cargado = true;
    // Set before the texts because each setText that alters a field runs actualizar at once, and
    // that reads _meses for the month chips and the validity line.
    _meses = n.fidelidadVencimientoMeses;
    _porcentaje->setText(QString::number(n.fidelidadPorcentajeAcumulacion, 'f', 1));
    _valorPunto->setText(QString::number(n.fidelidadValorPunto, 'f', 2));
    _minimo->setText(QString::number(n.fidelidadMinimoPuntosCanje));
    _activa->setChecked(n.fidelidadActiva);
    // Covers the case where the stored values equal what the widgets already hold and no change
    // signal fires, for example when only _meses differs.
    actualizar();
}

// The one place where derived parts are redrawn. It reads the fields but does not write to them,
// so being called from their textChanged signals cannot loop.
void PuntosFidelidadAdminWidget::actualizar() {
    const bool activa = _activa->isChecked();
    _linea->setText(activa ? QStringLiteral("Tus clientes acumulan y canjean puntos en tu negocio.")
                           : QStringLiteral("El programa está desactivado para este negocio."));
    _opciones->setVisible(activa);
    const double porcentaje = leerPorcentajeFidelidad(_porcentaje->text());
    const double valor = leerValorPuntoFidelidad(_valorPunto->text());
    for (const auto& [p, b] : _chipsPorcentaje) {
        marcar(b, chipPorcentajeElegido(porcentaje, p));
    }
    for (const auto& [m, b] : _chipsMeses) {
        marcar(b, m == _meses);
    }
    const SimulacionPuntos s = simularPuntos(porcentaje, valor);
    // The $200.00 in this text is a literal, while the points and money come from simularPuntos,
    // which works on its own purchase amount; the two have to be changed together.
    _simulacion->setText(QStringLiteral("Por una compra de <b>$200.00 MXN</b>, tu cliente ganará "
                                        "<b style=\"color:%1\">%2 puntos</b> que podrá canjear por "
                                        "<b style=\"color:%3\">%4</b> de descuento en su próxima compra.")
                             .arg(theme::css(Rol::primario))
                             .arg(s.puntos)
                             .arg(theme::css(Rol::exitoFuerte), s.dinero));
    _vigencia->setText(lineaVigenciaPuntos(_meses));
}

// Switches the button between its idle and busy looks. Only the button is disabled; the fields can
// still be edited during a save.
void PuntosFidelidadAdminWidget::setGuardando(bool guardando) {
    _guardando = guardando;
    _guardar->setEnabled(!guardando);
    // The leading spaces leave room for the wheel, which is drawn over the button.
    _guardar->setText(guardando ? QStringLiteral("      Guardando...") : QStringLiteral("Guardar Configuración"));
    _guardar->setIcon(guardando ? QIcon() : core::MaterialIcon("save").icon(20, theme::color(Rol::textoInverso)));
    // Placed on every call because the button's width follows the panel: at 580 wide the wheel
    // starts at x = 220.
    _rueda->move(_guardar->width() / 2 - 70, (_guardar->height() - _rueda->height()) / 2);
    _rueda->setVisible(guardando);
}

// This is public, so it can be called without the button; the _guardando check keeps a second save
// from starting while one is running.
void PuntosFidelidadAdminWidget::guardar() {
    if (_guardando || !_negocio) {
        return;
    }
    Haptics::medium();
    setGuardando(true);
    // The values are read once, here. Edits made while the save runs are not part of it and need
    // another save.
    const auto config =
        configuracionFidelidad(_activa->isChecked(), _porcentaje->text(), _valorPunto->text(), _meses, _minimo->text());
    // The continuation is tied to the provider, not to this panel, so it can run after the panel
    // is destroyed; the guarded pointer then reads null and nothing is touched.
    QPointer<PuntosFidelidadAdminWidget> yo(this);
    // Taking the future itself, not its result, makes the continuation run after a failed save
    // too, which is what re-enables the button in both outcomes.
    _negocio->actualizarConfiguracionFidelidad(config).then(_negocio.get(), [yo](QFuture<void> f) {
        const QString fallo = textoDeFallo(f);
        if (!yo) {
            return;
        }
        yo->setGuardando(false);
        if (fallo.isEmpty()) {
            SnackBar::show(yo, QStringLiteral("Configuración de Puntos de Fidelidad guardada con éxito."),
                           SnackBar::Kind::success, 4000);
        } else {
            SnackBar::show(yo, QStringLiteral("Error al guardar: ") + fallo, SnackBar::Kind::error);
        }
    });
}

} // namespace korvel::ui
