/*
 * Builds the form for the punctuality bonus rules, filled once from the loaded configuration or
 * from defaults when there is none. Switch and stepper changes go through actualizar, which
 * redraws whatever depends on them, while the text fields are only read and limited when guardar
 * runs. Saving is asynchronous: ocupado blocks a second save and keeps the sheet from being
 * dismissed until the result arrives. A failed save unlocks the form with its entries intact, and
 * a successful one closes it and reports on the window underneath.
 */
#include "app/presentation/screens/empleados/asistencias/modal_reglas_puntualidad_dialog.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// Used in two places: as the starting amount when no configuration is loaded, and in guardar when
// the field's text does not parse as a number.
constexpr double kMontoPorDefecto = 150.0;
constexpr int kToleranciaPorDefecto = 10;
// Upper limit in minutes, applied on save rather than while typing: an entry of 500 is stored as
// 120.
constexpr int kToleranciaMaxima = 120;

// A switch with its title and explanation beside it.
QWidget* filaSwitch(ToggleSwitch* interruptor, const QString& titulo, const QString& linea) {
    // Created without a parent; the layout that later receives the row takes ownership of it, and
    // the switch passed in becomes a child of the row.
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(kit::etiqueta(titulo, 14, FontWeight::semiBold, Rol::textoPrincipal));
    textos->addWidget(kit::etiqueta(linea, 12, FontWeight::regular, Rol::textoSecundario));
    // The stretch of 1 gives the texts all the spare width, which keeps the switch at the right
    // edge.
    h->addLayout(textos, 1);
    h->addWidget(interruptor, 0, Qt::AlignVCenter);
    return fila;
}

// A small text fixed inside a field's edge ("$ " before, "min" after), kept in place as the field resizes.
class MarcaCampo : public QObject {
public:
    // The field is the parent of both this object and the label, so a bare `new MarcaCampo(...)`
    // with its result dropped is deleted together with the field.
    MarcaCampo(QLineEdit* campo, const QString& texto, bool alFinal)
        : QObject(campo), _campo(campo), _marca(new QLabel(texto, campo)), _alFinal(alFinal) {
        _marca->setObjectName(alFinal ? QStringLiteral("sufijoCampo") : QStringLiteral("prefijoCampo"));
        _marca->setFont(core::AppFonts::font(15, FontWeight::bold));
        _marca->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent;"));
        // Without this, a click on the mark would hit the label instead of placing the cursor in
        // the field.
        _marca->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The label is in no layout, so it must be sized here before its width is used for the
        // margins.
        _marca->adjustSize();
        const int ancho = _marca->width();
        // Reserves room so typed text never runs under the mark. A prefix 20 px wide gives a left
        // margin of 24; a suffix 28 px wide gives a right margin of 36.
        campo->setTextMargins(alFinal ? 0 : ancho + 4, 0, alFinal ? ancho + 8 : 0, 0);
        campo->installEventFilter(this);
    }

protected:
    // Show is handled as well as Resize so the mark is placed when the field first appears. In a
    // field 200 wide and 46 high, a suffix of 28 by 20 lands at x = 200 - 28 - 12 = 160 and y =
    // 13.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == _campo && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show)) {
            const int y = (_campo->height() - _marca->height()) / 2;
            _marca->move(_alFinal ? _campo->width() - _marca->width() - 12 : 12, y);
        }
        // The event is only observed; the field still has to process it.
        return QObject::eventFilter(objeto, evento);
    }

private:
    QLineEdit* _campo;
    QLabel* _marca;
    bool _alFinal;
};

QPushButton* pasoBoton(const char* nombre, const QString& signo) {
    auto* boton = new QPushButton(signo);
    boton->setObjectName(QString::fromLatin1(nombre));
    // The 22px radius in the style is half of this size, which makes the button a circle; change
    // both together.
    boton->setFixedSize(44, 44);
    boton->setCursor(Qt::PointingHandCursor);
    // Keeps Enter in a text field from pressing a stepper button when the form sits inside a
    // QDialog.
    boton->setAutoDefault(false);
    boton->setStyleSheet(theme::hoja("QPushButton { background: @superficieApagada; color: @textoPrincipal;"
                                     " border: none; border-radius: 22px; font-size: 20px; font-weight: 700; }"
                                     "QPushButton:disabled { color: @textoTenue; background: @superficieTenue; }"));
    return boton;
}

} // namespace

ModalReglasPuntualidadDialog::ModalReglasPuntualidadDialog(std::shared_ptr<ErpConfiguracionProvider> configuracion,
                                                           QString idNegocio, QWidget* parent)
    : QWidget(parent), _configuracion(std::move(configuracion)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("ModalReglasPuntualidadDialog"));
    setMinimumWidth(360);
    setMaximumWidth(500);
    const auto& actual = _configuracion->configuracion();
    const bool activo = actual ? actual->bonoPuntualidadActivo : false;
    const double monto = actual ? actual->bonoPuntualidadMonto : kMontoPorDefecto;
    // The stepper works from 1 to 10, so a stored value outside that range is pulled in first: 0
    // becomes 1 and 25 becomes 10.
    _retardosPerdida = std::clamp(actual ? actual->bonoPuntualidadRetardosPerdida : 1, 1, 10);
    const bool pierde = actual ? actual->bonoPuntualidadPierdePorFalta : true;
    const int tolerancia = actual ? actual->toleranciaRetardoDefault : kToleranciaPorDefecto;

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 18, 22, 20);
    col->setSpacing(16);
    col->addWidget(kit::cabecera("workspace_premium", QStringLiteral("Reglas de Puntualidad y Bono"),
                                 QStringLiteral("Configura cómo se otorga o pierde el bono en nómina."),
                                 QStringLiteral("cerrarReglas"), &_cerrarCabecera, Rol::avisoFuerte));
    connect(_cerrarCabecera, &QToolButton::clicked, this, &ModalReglasPuntualidadDialog::cerrar);

    _bono = new ToggleSwitch;
    _bono->setObjectName(QStringLiteral("switchBono"));
    _bono->setChecked(activo);
    // Connected after setChecked because actualizar uses _campos and the stepper widgets, which do
    // not exist yet at this point.
    connect(_bono, &ToggleSwitch::toggled, this, &ModalReglasPuntualidadDialog::actualizar);
    col->addWidget(
        filaSwitch(_bono, QStringLiteral("Activar bono de puntualidad"),
                   QStringLiteral("Suma automáticamente el bono al pagar nómina si el empleado cumple puntualidad.")));

    // Must run before the three setters below, since it creates _monto, _tolerancia and
    // _pierdePorFalta.
    _campos = construirCampos();
    _monto->setText(core::formatFixed(monto, 2));
    _tolerancia->setText(QString::number(tolerancia));
    _pierdePorFalta->setChecked(pierde);
    col->addWidget(_campos);
    col->addStretch();

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarReglas"));
    connect(_cancelar, &QPushButton::clicked, this, &ModalReglasPuntualidadDialog::cerrar);
    _guardar = kit::botonPrincipal(QStringLiteral("Guardar Reglas"), QStringLiteral("guardarReglas"), Rol::primario);
    _contenidoGuardar = kit::contenidoConRueda(_guardar);
    connect(_guardar, &QPushButton::clicked, this, &ModalReglasPuntualidadDialog::guardar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_guardar, 1);
    col->addLayout(botones);
    // First call, made once every widget exists: it fills in the count, sets the stepper limits
    // and hides the fields if the bonus is off.
    actualizar();
}

// Creates the widgets that only matter while the bonus is on, under one container so that
// actualizar can show or hide them together. It assigns the member pointers as it goes and returns
// the container without a parent; the constructor's layout adopts it.
QWidget* ModalReglasPuntualidadDialog::construirCampos() {
    auto* campos = new QWidget;
    auto* col = new QVBoxLayout(campos);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    auto* filaCampos = new QHBoxLayout;
    filaCampos->setSpacing(12);
    auto* montoCol = new QVBoxLayout;
    montoCol->addWidget(kit::etiqueta(QStringLiteral("MONTO DEL BONO (MXN)"), 11, FontWeight::bold, Rol::textoFuerte));
    _monto = new CampoMonto;
    _monto->setObjectName(QStringLiteral("montoBono"));
    _monto->setMinimumHeight(46);
    new MarcaCampo(_monto, QStringLiteral("$ "), false);
    montoCol->addWidget(_monto);
    filaCampos->addLayout(montoCol, 1);

    auto* toleranciaCol = new QVBoxLayout;
    toleranciaCol->addWidget(
        kit::etiqueta(QStringLiteral("TOLERANCIA GENERAL"), 11, FontWeight::bold, Rol::textoFuerte));
    _tolerancia = new CampoMonto(nullptr, 0);
    _tolerancia->setObjectName(QStringLiteral("toleranciaGeneral"));
    _tolerancia->setMinimumHeight(46);
    new MarcaCampo(_tolerancia, QStringLiteral("min"), true);
    toleranciaCol->addWidget(_tolerancia);
    filaCampos->addLayout(toleranciaCol, 1);
    col->addLayout(filaCampos);

    auto* filaRetardos = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(
        kit::etiqueta(QStringLiteral("Retardos para perder el bono"), 14, FontWeight::semiBold, Rol::textoPrincipal));
    textos->addWidget(kit::etiqueta(QStringLiteral("Con 1 = se pierde desde el primer retardo en el periodo."), 12,
                                    FontWeight::regular, Rol::textoSecundario));
    filaRetardos->addLayout(textos, 1);
    _menos = pasoBoton("menosRetardos", QStringLiteral("−"));
    _mas = pasoBoton("masRetardos", QStringLiteral("+"));
    // Left blank here; actualizar writes the number.
    _numeroRetardos = kit::etiqueta({}, 18, FontWeight::extraBold, Rol::textoPrincipal, u"numeroRetardos");
    _numeroRetardos->setAlignment(Qt::AlignCenter);
    _numeroRetardos->setMinimumWidth(32);
    connect(_menos, &QPushButton::clicked, this, [this] {
        // The count lives in _retardosPerdida, not in the label, so the member changes first and
        // actualizar then repaints from it.
        _retardosPerdida = std::max(1, _retardosPerdida - 1);
        actualizar();
    });
    connect(_mas, &QPushButton::clicked, this, [this] {
        _retardosPerdida = std::min(10, _retardosPerdida + 1);
        actualizar();
    });
    filaRetardos->addWidget(_menos);
    filaRetardos->addWidget(_numeroRetardos);
    filaRetardos->addWidget(_mas);
    col->addLayout(filaRetardos);

    _pierdePorFalta = new ToggleSwitch;
    _pierdePorFalta->setObjectName(QStringLiteral("switchFalta"));
    col->addWidget(filaSwitch(_pierdePorFalta, QStringLiteral("Perder bono ante falta injustificada"),
                              QStringLiteral("Los días de descanso asignados al empleado NUNCA cuentan como falta.")));
    return campos;
}

// Safe to repeat, as it derives everything from the switch and _retardosPerdida. Hiding the fields
// does not clear them: guardar still reads and sends their values when the bonus is off.
void ModalReglasPuntualidadDialog::actualizar() {
    _campos->setVisible(_bono->isChecked());
    _numeroRetardos->setText(QString::number(_retardosPerdida));
    _menos->setEnabled(_retardosPerdida > 1);
    _mas->setEnabled(_retardosPerdida < 10);
    // Showing or hiding the fields changes the form's height, so an enclosing sheet has to be
    // fitted again. During construction there may be no sheet yet, hence the null check.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

// Turns the entries into valid numbers instead of rejecting them, then sends them and handles the
// result in the callback.
void ModalReglasPuntualidadDialog::guardar() {
    if (_guardando) {
        return;
    }
    bool ok = false;
    double monto = _monto->text().trimmed().toDouble(&ok);
    // An empty field ends up here and saves 150, not 0; a typed 0 parses and stays 0.
    if (!ok) {
        monto = kMontoPorDefecto;
    }
    monto = std::max(0.0, monto);
    int tolerancia = _tolerancia->text().trimmed().toInt(&ok);
    if (!ok) {
        tolerancia = kToleranciaPorDefecto;
    }
    // An empty field has already become 10, and a parsed number is held between 0 and 120.
    tolerancia = std::clamp(tolerancia, 0, kToleranciaMaxima);
    // Locks the form before the request starts, so the guard at the top stops any further call
    // while it is pending.
    ocupado(true);
    // The form may be destroyed before the answer comes; QPointer then reads as null instead of
    // dangling. The window is tracked separately because the success message is shown after the
    // form closes.
    QPointer<ModalReglasPuntualidadDialog> yo(this);
    QPointer<QWidget> ventana = window();
    // The callback holds its own shared pointer, so the provider can still be asked about omitted
    // columns without going through the form.
    auto configuracion = _configuracion;
    esperarFuturo(
        _configuracion.get(),
        _configuracion->actualizarReglasPuntualidad(_bono->isChecked(), monto, _retardosPerdida,
                                                    _pierdePorFalta->isChecked(), tolerancia, _idNegocio),
        [yo, ventana, configuracion](const Resultado<std::monostate>& r) {
            if (!yo) {
                return;
            }
            if (!r.ok()) {
                yo->ocupado(false);
                SnackBar::show(yo, QStringLiteral("Error al guardar reglas: ") + r.error, SnackBar::Kind::error);
                return;
            }
            // A backend without the rule columns stores the rest of the settings and drops the rules.
            if (!configuracion->columnasOmitidas().isEmpty()) {
                // The request itself succeeded, but this is treated as a failure: the form stays
                // open and no success message appears.
                yo->ocupado(false);
                SnackBar::show(yo, QStringLiteral("El servidor no admite las reglas de puntualidad; no se guardaron."),
                               SnackBar::Kind::error);
                return;
            }
            yo->cerrar();
            if (ventana) {
                SnackBar::show(ventana, QStringLiteral("Reglas de puntualidad y bono guardadas correctamente."),
                               SnackBar::Kind::success, 4000);
            }
        });
}

// Every call with true needs a matching false on the paths that keep the form open; the success
// path skips it because the form closes. Index 1 of _contenidoGuardar is the busy page of the save
// button and 0 its normal one.
void ModalReglasPuntualidadDialog::ocupado(bool si) {
    _guardando = si;
    _cerrarCabecera->setEnabled(!si);
    _cancelar->setEnabled(!si);
    _bono->setEnabled(!si);
    _pierdePorFalta->setEnabled(!si);
    _guardar->setEnabled(!si);
    _contenidoGuardar->setCurrentIndex(si ? 1 : 0);
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

// Common exit for the header button, Cancelar and a successful save.
void ModalReglasPuntualidadDialog::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

ModalReglasPuntualidadDialog*
ModalReglasPuntualidadDialog::mostrar(QWidget* contexto, std::shared_ptr<ErpConfiguracionProvider> configuracion,
                                      const QString& idNegocio) {
    // Built without a parent, then handed to abrirModalAdaptable to be presented over `contexto`.
    // The returned pointer lets the caller reach the form, which may be gone once it closes.
    auto* modal = new ModalReglasPuntualidadDialog(std::move(configuracion), idNegocio);
    abrirModalAdaptable(contexto, modal);
    return modal;
}

} // namespace korvel::ui
