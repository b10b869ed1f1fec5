/*
 * Builds the shared-cart sheet and keeps it in step with the pairing state of a CartSyncProvider.
 * Two pages sit in one stack, one for creating or joining a cart and one for a pairing that
 * already exists, and actualizar picks between them by asking whether the provider has a code. The
 * sheet keeps no copy of that code, so the provider stays the single source for what is shown and
 * copied. Creating and joining are asynchronous: they take a common busy flag, start a future, and
 * on completion release the flag, report any failure and refresh. The provider's changed signal
 * leads to the same refresh.
 */
#include "app/presentation/screens/vinculaciones/vincular_dispositivo_sheet.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/cart_sync_provider.h"
#include "app/presentation/screens/vinculaciones/vinculacion_servicios.h"
#include "app/presentation/screens/vinculaciones/vinculacion_ui.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// The style goes through theme::hoja, which takes role names such as @textoPrincipal in place of
// literal colours. Word wrap is on, so a label's height depends on the width it is given.
QLabel* etiqueta(const QString& texto, theme::Hoja estilo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja(estilo));
    return l;
}

// Hands the card's own layout back through `col`, already holding the title and the line of text.
// The caller appends its button or field there, and the returned widget goes into the page's
// layout. Whatever `col` held before is overwritten.
QWidget* tarjeta(const QString& titulo, const QString& linea, QWidget* padre, QVBoxLayout*& col) {
    auto* t = new QWidget(padre);
    theme::aplicarEstilo(t, theme::Estilo::tarjeta);
    col = new QVBoxLayout(t);
    col->setSpacing(8);
    col->addWidget(etiqueta(titulo, "font-size: 15px; font-weight: 700; color: @textoPrincipal;", t));
    col->addWidget(etiqueta(linea, "font-size: 12px; color: @textoApagado;", t));
    return t;
}

} // namespace

// The sheet is created without a parent and then passed to abrirHoja together with the context
// widget. The returned pointer does not give the caller ownership.
VincularDispositivoSheet* VincularDispositivoSheet::show(QWidget* contexto, std::shared_ptr<CartSyncProvider> espejo,
                                                         bool scannerHint) {
    auto* hoja = new VincularDispositivoSheet(std::move(espejo), scannerHint);
    vinculacion::abrirHoja(contexto, hoja);
    return hoja;
}

// Builds both pages whatever the current state, so a later change of pairing only switches the
// page and rewrites texts. A null provider is accepted: the sheet then shows the unpaired page and
// its actions do nothing.
VincularDispositivoSheet::VincularDispositivoSheet(std::shared_ptr<CartSyncProvider> espejo, bool scannerHint,
                                                   QWidget* parent)
    : QWidget(parent), _espejo(std::move(espejo)), _scannerHint(scannerHint) {
    setObjectName(QStringLiteral("VincularDispositivoSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 4, 20, 20);
    col->setSpacing(12);
    col->addWidget(vinculacion::cabecera("sync_alt", QStringLiteral("Carrito compartido"),
                                         QStringLiteral("Sincroniza el carrito entre teléfono y Windows"), this));
    // Created in every case; actualizar decides whether it shows, which needs both the scanner
    // hint and the absence of a code.
    _pista =
        etiqueta(QStringLiteral("Para escanear desde Windows, vincula tu teléfono con el código y úsalo como lector "
                                "de códigos de barras."),
                 "font-size: 13px;", this);
    _pista->setObjectName(QStringLiteral("pistaEscaner"));
    theme::aplicarEstilo(_pista, theme::Estilo::avisoInfo);
    col->addWidget(_pista);

    // The order in which pages are added matters: actualizar selects 0 for the unpaired page and 1
    // for the paired one.
    _vistas = new QStackedWidget(this);
    auto* sinVincular = new QWidget(_vistas);
    auto* sv = new QVBoxLayout(sinVincular);
    sv->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* c1 = nullptr;
    sv->addWidget(tarjeta(QStringLiteral("Crear caja en este dispositivo"),
                          QStringLiteral("Genera un código para que el otro dispositivo se una."), sinVincular, c1));
    _crear = vinculacion::botonAncho(QStringLiteral("Crear código"), "add_circle", QStringLiteral("crearCodigoCarrito"),
                                     true, sinVincular);
    connect(_crear, &QPushButton::clicked, this, &VincularDispositivoSheet::crear);
    c1->addWidget(_crear);
    sv->addWidget(vinculacion::divisor(QStringLiteral("o"), sinVincular));
    QVBoxLayout* c2 = nullptr;
    sv->addWidget(tarjeta(QStringLiteral("Unirse a una caja existente"),
                          QStringLiteral("Teclea el código de 6 dígitos del otro dispositivo."), sinVincular, c2));
    _campo = vinculacion::campoCodigo(QStringLiteral("codigoCarrito"), sinVincular);
    c2->addWidget(_campo);
    _unir =
        vinculacion::botonAncho(QStringLiteral("Unirse"), "login", QStringLiteral("unirseCarrito"), false, sinVincular);
    connect(_unir, &QPushButton::clicked, this, &VincularDispositivoSheet::unir);
    // Enter goes through the button's click() instead of calling unir directly. A disabled button
    // ignores click(), so Enter does nothing while an operation is running.
    connect(_campo, &QLineEdit::returnPressed, _unir, &QPushButton::click);
    c2->addWidget(_unir);
    _vistas->addWidget(sinVincular);

    auto* vinculada = new QWidget(_vistas);
    auto* vv = new QVBoxLayout(vinculada);
    vv->setContentsMargins(0, 0, 0, 0);
    auto* caja = new QWidget(vinculada);
    caja->setObjectName(QStringLiteral("cajaVinculada"));
    caja->setAttribute(Qt::WA_StyledBackground, true);
    caja->setStyleSheet(theme::hoja("#cajaVinculada { background: @exitoFondo; border: 1px solid @exitoBorde; "
                                    "border-radius: 14px; }"));
    auto* cc = new QVBoxLayout(caja);
    // The three labels of this box start empty because their wording depends on whether this
    // device is the host; actualizar fills them in.
    _estado = etiqueta({}, "font-size: 14px; font-weight: 700; color: @exitoTexto;", caja);
    _estado->setAlignment(Qt::AlignCenter);
    cc->addWidget(_estado);
    _codigo = etiqueta({}, "font-size: 34px; font-weight: 800; color: @textoPrincipal;", caja);
    _codigo->setObjectName(QStringLiteral("codigoVinculado"));
    _codigo->setAlignment(Qt::AlignCenter);
    // The spacing is added to a copy of the label's font, which is then set back. AbsoluteSpacing
    // with 8 widens each character by 8 pixels, so a six-digit code takes about 48 pixels more.
    QFont espaciada = _codigo->font();
    espaciada.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    _codigo->setFont(espaciada);
    cc->addWidget(_codigo);
    _ayuda = etiqueta({}, "font-size: 12px; color: @textoSecundario;", caja);
    _ayuda->setAlignment(Qt::AlignCenter);
    cc->addWidget(_ayuda);
    vv->addWidget(caja);
    auto* botones = new QHBoxLayout;
    _copiar = vinculacion::botonAncho(QStringLiteral("Copiar"), "content_copy", QStringLiteral("copiarCodigoCarrito"),
                                      false, vinculada);
    connect(_copiar, &QPushButton::clicked, this, [this] {
        // The code is read from the provider at the moment of the click, not from the label, whose
        // text may be the "------" placeholder. If the pairing has ended meanwhile there is
        // nothing to dereference, and the clipboard keeps its content.
        if (!_espejo || !_espejo->code()) {
            return;
        }
        Haptics::light();
        QApplication::clipboard()->setText(*_espejo->code());
        SnackBar::show(this, QStringLiteral("Código copiado"), SnackBar::Kind::info, 4000);
    });
    botones->addWidget(_copiar);
    _desvincular = vinculacion::botonAncho(QStringLiteral("Desvincular"), "link_off",
                                           QStringLiteral("desvincularCarrito"), false, vinculada);
    theme::aplicarEstilo(_desvincular, theme::Estilo::botonPeligro);
    connect(_desvincular, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        // The result is discarded and the view is not refreshed here: the return to the unpaired
        // page depends on the provider's changed signal.
        if (_espejo) {
            (void)_espejo->unpair();
        }
    });
    botones->addWidget(_desvincular);
    vv->addLayout(botones);
    _vistas->addWidget(vinculada);
    col->addWidget(_vistas);

    _error = vinculacion::cajaError(QStringLiteral("errorCarrito"), this);
    col->addWidget(_error);
    col->addStretch(1);
    if (_espejo) {
        // The sheet is the receiver, so Qt drops the connection when it is destroyed, even though
        // the shared provider may live on.
        connect(_espejo.get(), &CartSyncProvider::changed, this, &VincularDispositivoSheet::actualizar);
    }
    // Has to come after all the widgets exist, since actualizar uses the hint, the stack, the
    // labels and the copy button without null checks. It also sets the stack's first height before
    // the bottom sheet starts following this widget's height.
    actualizar();
    BottomSheet::followHeightOf(this);
}

// Having a code is the whole test, for the host and for a device that joined alike. Without a
// provider the answer is false.
bool VincularDispositivoSheet::vinculado() const {
    return _espejo && _espejo->code().has_value();
}

// Derives everything visible from the provider, so it can be called at any time and repeating it
// is harmless. For example, a host with code 123456 gets page 1, "Caja activa · comparte el
// código" and the copy button; a device that joined gets the same page and code, with "Vinculado a
// la caja" and no copy button.
void VincularDispositivoSheet::actualizar() {
    const bool conCodigo = vinculado();
    const bool host = _espejo && _espejo->isHost();
    _pista->setVisible(_scannerHint && !conCodigo);
    _vistas->setCurrentIndex(conCodigo ? 1 : 0);
    _estado->setText(host ? QStringLiteral("Caja activa · comparte el código") : QStringLiteral("Vinculado a la caja"));
    _codigo->setText(conCodigo ? *_espejo->code() : QStringLiteral("------"));
    _ayuda->setText(host ? QStringLiteral("Teclea este código en el otro dispositivo para unirlo.")
                         : QStringLiteral("Los cambios del carrito se sincronizan en tiempo real."));
    _copiar->setVisible(host && conCodigo);
    // A QStackedWidget asks for the size of its largest page, which would leave a gap under the
    // shorter one. The current page's layout is activated first so that its hint counts the texts
    // and the visibility just set, and the stack is then fixed to that height.
    _vistas->currentWidget()->layout()->activate();
    _vistas->setFixedHeight(_vistas->currentWidget()->sizeHint().height());
}

// One flag covers creating and joining, so neither can start while the other is pending. The code
// field and the unpair button are left enabled.
void VincularDispositivoSheet::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    _crear->setEnabled(!ocupado);
    _unir->setEnabled(!ocupado);
}

// No error is passed on as an empty text, which is how a message from an earlier attempt is
// cleared.
void VincularDispositivoSheet::setError(const std::optional<QString>& error) {
    vinculacion::mostrar(_error, error.value_or(QString()));
}

void VincularDispositivoSheet::crear() {
    if (_ocupado || !_espejo) {
        return;
    }
    setOcupado(true);
    setError(std::nullopt);
    QPointer<VincularDispositivoSheet> yo(this);
    // The outer optional tells whether the future delivered a value, the inner one whether the
    // provider produced a code. A failure, no value, or a value holding no code all end in the
    // same message; only a code inside both optionals counts as success.
    alTerminarFuturo(this, _espejo->host(),
                     [yo](std::optional<std::optional<QString>> codigo, std::optional<QString> fallo) {
                         yo->setOcupado(false);
                         if (fallo || !codigo || !*codigo) {
                             yo->setError(QStringLiteral("No se pudo crear la caja (sin negocio activo)."));
                         }
                         // Refreshes after success and failure alike, so the new code appears
                         // without waiting for the changed signal.
                         yo->actualizar();
                     });
}

void VincularDispositivoSheet::unir() {
    if (_ocupado || !_espejo) {
        return;
    }
    // Only white space at the ends is dropped: " 123456 " becomes six characters and goes on,
    // while "123 456" still counts seven and is refused. This check comes before the busy flag is
    // set, so a refusal leaves the buttons enabled.
    const QString codigo = _campo->text().trimmed();
    if (codigo.size() != 6) {
        setError(vinculacion::kErrorLongitud);
        return;
    }
    setOcupado(true);
    setError(std::nullopt);
    QPointer<VincularDispositivoSheet> yo(this);
    alTerminarFuturo(this, _espejo->join(codigo), [yo](std::optional<bool> unido, std::optional<QString> fallo) {
        yo->setOcupado(false);
        if (fallo) {
            // A failed read or a cart that does not read: said, and the buttons work again.
            yo->setError(QStringLiteral("No se pudo leer el carrito compartido: ") + *fallo);
        } else if (!unido.value_or(false)) {
            yo->setError(QStringLiteral("Código no encontrado. Verifica e intenta de nuevo."));
        }
        yo->actualizar();
    });
}

} // namespace korvel::ui
