/*
 * Builds the coupon form, checks it and hands the result to the marketing provider as a new coupon
 * or as an edit. Whether _cupon holds a value decides the mode throughout: titles, starting
 * values, the check on uses and the write. The discount type and the expiry live in members, and
 * setTipo and setVencimiento bring the controls in line with them. A press of the button runs
 * enviar, which validates, locks the button and starts the write; its continuation unlocks the
 * form, then reports the error or closes the page. Pickers and writes can answer late, so their
 * callbacks hold the page through a QPointer.
 */
#include "app/presentation/screens/marketing/crear_cupon_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/screens/marketing/marketing_textos.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <climits>

namespace korvel::ui {

using theme::Rol;

namespace {

// The extra arguments go straight to the constructor of Campo, so the same look serves a plain
// QLineEdit and a CampoMonto, which takes more than a parent. The field is created without a
// parent; the layout it is added to gives it one.
template <typename Campo = QLineEdit, typename... Args>
Campo* campo(const QString& nombre, const QString& pista, Args... args) {
    auto* e = new Campo(args...);
    e->setObjectName(nombre);
    e->setPlaceholderText(pista);
    e->setMinimumHeight(44);
    theme::aplicarEstilo(e, theme::Estilo::campo);
    return e;
}

// A coupon's figure: a point and any decimals; a comma ends what it reads.
CampoMonto* campoCupon(const QString& nombre, const QString& pista) {
    auto* c = campo<CampoMonto>(nombre, pista, nullptr, INT_MAX);
    c->setComa(ComaMonto::rechazada);
    return c;
}

QLabel* rotulo(const QString& texto) {
    return etiquetaFormulario(texto, 13, core::FontWeight::semiBold, Rol::textoFuerte);
}

// A captioned card: the caption in small capitals over a white card holding `v`'s rows.
QVBoxLayout* seccion(QVBoxLayout* forma, const QString& titulo, const QString& nombre) {
    // The caption stays outside the card, directly in `forma`. The returned layout belongs to the
    // card, so callers add rows to it without handling the frame.
    forma->addWidget(etiquetaFormulario(titulo, 11, core::FontWeight::bold, Rol::textoSecundario));
    QFrame* t = tarjetaFormulario(nombre);
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(8);
    forma->addWidget(t);
    forma->addSpacing(8);
    return v;
}

// Keeps only what `filtro` leaves of every edit the user makes.
void filtrar(QLineEdit* e, QString (*filtro)(const QString&)) {
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // call this lambda again, and a code loaded from a stored coupon is shown as it is.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, filtro](const QString& texto) {
        const QString limpio = filtro(texto);
        if (limpio != texto) {
            // setText sends the cursor to the end, so its position is read first and put back
            // afterwards. It is clamped because the filtered text can be shorter: a cursor at 5
            // with 3 characters left goes to 3.
            const int cursor = std::min(e->cursorPosition(), static_cast<int>(limpio.size()));
            e->setText(limpio);
            e->setCursorPosition(cursor);
        }
    });
}

} // namespace

// The order matters: the widget pointers have no initial value, so every control is created first,
// then the coupon's values are loaded, and setTipo and setVencimiento come last because they write
// to those controls.
CrearCuponScreen::CrearCuponScreen(CrearCuponServicios servicios, std::optional<domain::Cupon> cupon, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _cupon(std::move(cupon)) {
    setObjectName(QStringLiteral("CrearCuponScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps that background from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#CrearCuponScreen { background: %1; }").arg(theme::css(Rol::superficieTenue)));
    const bool editando = _cupon.has_value();
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(new PageHeader(editando ? QStringLiteral("Editar Cupón") : QStringLiteral("Nuevo Cupón")));

    QVBoxLayout* forma = columnaCentradaDesplazable(raiz, 520, 6);

    QVBoxLayout* general = seccion(forma, QStringLiteral("INFORMACIÓN GENERAL"), QStringLiteral("tarjetaGeneral"));
    general->addWidget(rotulo(QStringLiteral("Nombre del descuento")));
    _nombre = campo(QStringLiteral("campoNombre"), QStringLiteral("Ej. Descuento de Apertura"));
    general->addWidget(_nombre);
    _errorNombre = errorCampo(QStringLiteral("errorNombre"));
    general->addWidget(_errorNombre);
    general->addWidget(rotulo(QStringLiteral("Código del cupón")));
    _codigo = campo(QStringLiteral("campoCodigo"), QStringLiteral("Ej. APERTURA50"));
    _codigo->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    filtrar(_codigo, &filtrarCodigoCupon);
    general->addWidget(_codigo);
    _errorCodigo = errorCampo(QStringLiteral("errorCodigo"));
    general->addWidget(_errorCodigo);

    QVBoxLayout* reglas = seccion(forma, QStringLiteral("REGLAS DE DESCUENTO"), QStringLiteral("tarjetaReglas"));
    reglas->addWidget(rotulo(QStringLiteral("Tipo de descuento")));
    auto* tipos = new QHBoxLayout;
    tipos->setSpacing(8);
    _porcentaje = botonEleccion(QStringLiteral("Porcentaje (%)"), QStringLiteral("tipoPorcentaje"), Rol::primario);
    _monto = botonEleccion(QStringLiteral("Monto Fijo ($)"), QStringLiteral("tipoMonto"), Rol::primario);
    tipos->addWidget(_porcentaje, 1);
    tipos->addWidget(_monto, 1);
    reglas->addLayout(tipos);
    connect(_porcentaje, &QPushButton::clicked, this, [this] { setTipo(QStringLiteral("porcentaje")); });
    connect(_monto, &QPushButton::clicked, this, [this] { setTipo(QStringLiteral("monto")); });
    // Left empty here, like the hint of the field below; setTipo fills in both at the end of the
    // constructor.
    _etiquetaValor = rotulo(QString());
    reglas->addWidget(_etiquetaValor);
    _valor = campoCupon(QStringLiteral("campoValor"), QString());
    reglas->addWidget(_valor);
    _errorValor = errorCampo(QStringLiteral("errorValor"));
    reglas->addWidget(_errorValor);
    reglas->addWidget(rotulo(QStringLiteral("Compra mínima (Opcional)")));
    _minimo = campoCupon(QStringLiteral("campoMinimo"), QStringLiteral("Ej. 200 (dejar en 0 si no aplica)"));
    reglas->addWidget(_minimo);

    QVBoxLayout* limites = seccion(forma, QStringLiteral("LÍMITES Y VIGENCIA"), QStringLiteral("tarjetaLimites"));
    limites->addWidget(rotulo(QStringLiteral("Cantidad máxima de usos")));
    _usos = campo<CampoMonto>(QStringLiteral("campoUsos"), QStringLiteral("Ej. 100"), nullptr, 0);
    // The starting limit for a new coupon. When editing, the stored stockMaximo replaces it
    // further down.
    _usos->setText(QStringLiteral("100"));
    limites->addWidget(_usos);
    _errorUsos = errorCampo(QStringLiteral("errorUsos"));
    limites->addWidget(_errorUsos);
    auto* filaVence = new QHBoxLayout;
    auto* botonVence = new QPushButton;
    botonVence->setObjectName(QStringLiteral("filaVencimiento"));
    botonVence->setCursor(Qt::PointingHandCursor);
    botonVence->setMinimumHeight(56);
    botonVence->setStyleSheet(QStringLiteral("QPushButton#filaVencimiento { background: %1; border: 1px solid %2; "
                                             "border-radius: 12px; text-align: left; }")
                                  .arg(theme::css(Rol::superficieTenue), theme::css(Rol::borde)));
    // The button carries its texts in a layout of its own. The left margin of 44 clears the icon,
    // which ends at 12 + 22 = 34.
    auto* textosVence = new QVBoxLayout(botonVence);
    textosVence->setContentsMargins(44, 8, 12, 8);
    textosVence->setSpacing(2);
    QLabel* tituloVence =
        etiquetaFormulario(QStringLiteral("Fecha y hora límite"), 13, core::FontWeight::semiBold, Rol::textoFuerte);
    // Lets clicks and hover reach the button as if the label were not there; the other label and
    // the icon need the same.
    tituloVence->setAttribute(Qt::WA_TransparentForMouseEvents);
    textosVence->addWidget(tituloVence);
    _textoVencimiento = etiquetaFormulario(QString(), 13, core::FontWeight::medium, Rol::textoTenue,
                                           QStringLiteral("textoVencimiento"));
    _textoVencimiento->setAttribute(Qt::WA_TransparentForMouseEvents);
    textosVence->addWidget(_textoVencimiento);
    auto* iconoVence = new QLabel(botonVence);
    iconoVence->setPixmap(core::MaterialIcon("event").pixmap(22, theme::color(Rol::primario)));
    // Placed by hand, outside the layout. At the row's minimum height of 56 it is centred: 17
    // above, 22 of icon, 17 below.
    iconoVence->setGeometry(12, 17, 22, 22);
    iconoVence->setAttribute(Qt::WA_TransparentForMouseEvents);
    filaVence->addWidget(botonVence, 1);
    _limpiarVencimiento = new QPushButton;
    _limpiarVencimiento->setObjectName(QStringLiteral("limpiarVencimiento"));
    _limpiarVencimiento->setToolTip(QStringLiteral("Quitar fecha límite"));
    _limpiarVencimiento->setIcon(core::MaterialIcon("close").icon(20, theme::color(Rol::peligro)));
    _limpiarVencimiento->setFixedSize(44, 44);
    theme::aplicarEstilo(_limpiarVencimiento, theme::Estilo::botonDiscreto);
    filaVence->addWidget(_limpiarVencimiento);
    limites->addLayout(filaVence);
    connect(botonVence, &QPushButton::clicked, this, &CrearCuponScreen::elegirVencimiento);
    connect(_limpiarVencimiento, &QPushButton::clicked, this, [this] { setVencimiento(std::nullopt); });

    QVBoxLayout* canales = seccion(forma, QStringLiteral("CANALES DE PUBLICACIÓN"), QStringLiteral("tarjetaCanales"));
    auto* filaPublicar = new QHBoxLayout;
    auto* textosPublicar = new QVBoxLayout;
    textosPublicar->addWidget(etiquetaFormulario(QStringLiteral("Publicar en Korvel Marevia B2C"), 14,
                                                 core::FontWeight::semiBold, Rol::textoPrincipal));
    textosPublicar->addWidget(etiquetaFormulario(
        QStringLiteral("Si se activa, el cupón será visible y reclamable por tus clientes desde su app."), 12,
        core::FontWeight::regular, Rol::textoSecundario));
    filaPublicar->addLayout(textosPublicar, 1);
    _publicar = new ToggleSwitch;
    _publicar->setObjectName(QStringLiteral("switchPublicar"));
    filaPublicar->addWidget(_publicar);
    canales->addLayout(filaPublicar);

    _enviar = new QPushButton(editando ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Cupón"));
    _enviar->setObjectName(QStringLiteral("guardarCupon"));
    _enviar->setMaximumWidth(400);
    _enviar->setFixedHeight(56);
    _enviar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_enviar, theme::Estilo::botonPrimario);
    // The wheel sits on the button without a layout, so setGuardando has to position it.
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), 22, _enviar);
    _rueda->hide();
    auto* filaEnviar = new QHBoxLayout;
    filaEnviar->addStretch();
    // The stretches on both sides have factor 0, so the button takes the width first, up to its
    // maximum of 400, and what is left over is shared by the sides and keeps it centred.
    filaEnviar->addWidget(_enviar, 10);
    filaEnviar->addStretch();
    forma->addSpacing(8);
    forma->addLayout(filaEnviar);
    forma->addStretch();
    connect(_enviar, &QPushButton::clicked, this, &CrearCuponScreen::enviar);

    // _tipo is assigned directly because the setTipo call after this block brings the buttons,
    // label and hint in line with it.
    if (_cupon) {
        _nombre->setText(_cupon->nombre);
        _codigo->setText(_cupon->codigo);
        _valor->setText(textoCampoCupon(_cupon->valor));
        _minimo->setText(textoCampoCupon(_cupon->compraMinima));
        _usos->setText(QString::number(_cupon->stockMaximo));
        _tipo = _cupon->tipoDescuento;
        _publicar->setChecked(_cupon->publicadoB2c);
    }
    // Needed for a new coupon too: _tipo then still holds its default, "porcentaje", and this call
    // gives the controls their first state. Likewise, setVencimiento with no date hides the clear
    // button.
    setTipo(_tipo);
    setVencimiento(_cupon ? _cupon->fechaLimite : std::nullopt);
}

// Any type other than "porcentaje" is shown as a fixed amount, but _tipo keeps the string it was
// given, and that string is what enviar sends. A figure already typed stays in the field and is
// judged under the new type at the next validation.
void CrearCuponScreen::setTipo(const QString& tipo) {
    _tipo = tipo;
    const bool porcentaje = tipo == QStringLiteral("porcentaje");
    _porcentaje->setChecked(porcentaje);
    _monto->setChecked(!porcentaje);
    _etiquetaValor->setText(porcentaje ? QStringLiteral("Porcentaje de descuento")
                                       : QStringLiteral("Monto de descuento"));
    _valor->setPlaceholderText(porcentaje ? QStringLiteral("Ej. 15") : QStringLiteral("Ej. 100"));
}

// The parameter is moved into the member, so the lines below must read _vencimiento. Text, colour
// and clear button are updated together here; assigning the member elsewhere would leave them
// showing the old expiry.
void CrearCuponScreen::setVencimiento(std::optional<QDateTime> vencimiento) {
    _vencimiento = std::move(vencimiento);
    _textoVencimiento->setText(textoVencimientoFormulario(_vencimiento));
    _textoVencimiento->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                         .arg(theme::css(_vencimiento ? Rol::primario : Rol::textoTenue)));
    _limpiarVencimiento->setVisible(_vencimiento.has_value());
}

// Runs two pickers in a chain, first the day and then the hour, and stores nothing until the hour
// picker answers. The allowed days and the starting hour are worked out once, from the expiry held
// at the moment of the tap.
void CrearCuponScreen::elegirVencimiento() {
    const QDateTime ahora = core::Clock::now();
    const OfertaVencimiento oferta = ofertaVencimiento(_vencimiento, ahora);
    const core::TimeOfDay hora = horaInicialVencimiento(_vencimiento);
    QPointer<CrearCuponScreen> yo(this);
    // Given a day, returns the callback for the hour picker. The day is captured by copy because
    // the answer may come after this function has returned. An answer without an hour is passed on
    // too, and vencimientoElegido settles what the day then gives.
    auto alHora = [yo](const QDate& dia) {
        return [yo, dia](std::optional<core::TimeOfDay> elegida) {
            if (yo) {
                yo->setVencimiento(vencimientoElegido(dia, elegida));
            }
        };
    };
    auto alFecha = [yo, hora, alHora](std::optional<QDate> dia) {
        // Dismissing the day picker ends the chain here and leaves the current expiry untouched.
        if (!yo || !dia) {
            return;
        }
        if (yo->_s.elegirHora) {
            yo->_s.elegirHora(yo, hora, alHora(*dia));
        } else {
            pickTime12Hour(yo, hora, alHora(*dia), QStringLiteral("Hora límite"));
        }
    };
    if (_s.elegirFecha) {
        _s.elegirFecha(this, oferta.inicial, oferta.minimo, oferta.maximo, alFecha);
    } else {
        elegirFechaReservacion(this, oferta.inicial, oferta.minimo, oferta.maximo, alFecha,
                               QStringLiteral("Fecha límite"));
    }
}

// All four checks run before any message is shown, so several errors can appear at once, and a
// field corrected since the last attempt gets an empty text. Chaining the calls with && would skip
// the later ones and leave their labels out of date. The optional minimum purchase takes no part
// in the verdict.
bool CrearCuponScreen::validar() {
    const auto nombre = errorNombreCupon(_nombre->text());
    const auto codigo = errorCodigoCupon(_codigo->text());
    const auto valor = errorValorCupon(_valor->text(), _tipo);
    // When editing, the uses already made go into the check along with the new limit; a new coupon
    // has none to pass.
    const auto usos = errorUsosCupon(_usos->text(), _cupon ? std::optional<int>(_cupon->stockUsado) : std::nullopt);
    mostrarErrorCampo(_errorNombre, nombre.value_or(QString()));
    mostrarErrorCampo(_errorCodigo, codigo.value_or(QString()));
    mostrarErrorCampo(_errorValor, valor.value_or(QString()));
    mostrarErrorCampo(_errorUsos, usos.value_or(QString()));
    return !nombre && !codigo && !valor && !usos;
}

// The caption is emptied while saving so that the wheel can stand in its place, and comes back
// according to the mode.
void CrearCuponScreen::setGuardando(bool guardando) {
    _guardando = guardando;
    _enviar->setEnabled(!guardando);
    _enviar->setText(guardando ? QString()
                               : (_cupon ? QStringLiteral("Guardar Cambios") : QStringLiteral("Crear Cupón")));
    // Computed on each call because the button's width follows the window. With a button of 400 by
    // 56 and a wheel of 22 by 22, the wheel goes to (189, 17).
    _rueda->move((_enviar->width() - _rueda->width()) / 2, (_enviar->height() - _rueda->height()) / 2);
    _rueda->setVisible(guardando);
}

// This method is public, so the disabled button alone would not stop a second write; _guardando
// does. validar comes last in the condition, so the error labels change only when a write could
// follow.
void CrearCuponScreen::enviar() {
    if (_guardando || !_s.marketing || !validar()) {
        return;
    }
    setGuardando(true);
    MarketingProvider::DatosCupon datos;
    // The code is trimmed and upper-cased here whatever the field shows: " apertura50 " is sent as
    // "APERTURA50".
    datos.codigo = _codigo->text().trimmed().toUpper();
    datos.nombre = _nombre->text().trimmed();
    datos.tipoDescuento = _tipo;
    datos.valor = leerDecimalCupon(_valor->text());
    datos.compraMinima = leerDecimalCupon(_minimo->text());
    datos.fechaLimite = _vencimiento;
    datos.stockMaximo = leerEnteroCupon(_usos->text());
    datos.publicadoB2c = _publicar->isChecked();
    // The form has no controls for the active flag, creation date, customer or used count, so an
    // edit passes them back from the coupon it was opened with.
    QFuture<void> escritura = _cupon
                                  ? _s.marketing->editarCupon(_cupon->idCupon, datos, _cupon->activo, _cupon->creadoEn,
                                                              _cupon->idCliente, _cupon->stockUsado)
                                  : _s.marketing->crearCupon(datos);
    // Chosen now and captured by value, because the continuation may run when the page, and _cupon
    // with it, no longer exists.
    const QString exito =
        _cupon ? QStringLiteral("Cupón actualizado exitosamente") : QStringLiteral("Cupón creado exitosamente");
    QPointer<CrearCuponScreen> yo(this);
    // The window outlives the form, so the message stays after it closes.
    QPointer<QWidget> ventana(window());
    // The provider is the context, so the continuation runs in its thread and does not depend on
    // the page being alive. Taking the future itself, instead of no argument, makes it run after a
    // failed write as well, which is how textoDeFallo gets to see the failure.
    escritura.then(_s.marketing.get(), [yo, ventana, exito](QFuture<void> f) {
        const QString fallo = textoDeFallo(f);
        // With the page gone there is no form to unlock or close, so a success is shown on the
        // window, provided that still exists.
        if (!yo) {
            if (fallo.isEmpty() && ventana) {
                SnackBar::show(ventana, exito, SnackBar::Kind::success, 4000);
            }
            return;
        }
        // Comes before the outcome is looked at, so that after a failure the button is ready for
        // another try.
        yo->setGuardando(false);
        if (!fallo.isEmpty()) {
            SnackBar::show(yo, QStringLiteral("Error: ") + fallo, SnackBar::Kind::error);
            return;
        }
        // Shown before cerrar, while the page is still in its window.
        SnackBar::show(yo, exito, SnackBar::Kind::success, 4000);
        yo->cerrar();
    });
}

void CrearCuponScreen::cerrar() {
    // A supplied cerrar replaces the default entirely, so the stack is not popped as well. With
    // neither a cerrar nor an enclosing stack, the page stays open.
    if (_s.cerrar) {
        _s.cerrar(this);
        return;
    }
    if (PageStack* pila = PageStack::of(this)) {
        pila->pop();
    }
}

} // namespace korvel::ui
