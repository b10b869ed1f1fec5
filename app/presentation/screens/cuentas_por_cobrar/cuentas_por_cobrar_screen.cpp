/*
 * Looks up a customer's credit account by phone and shows one of four pages: loading,
 * registration, welcome or the account itself. The account is not stored here: searches and
 * registrations go to the shared credit provider, and reconstruir() reads the selected customer
 * back from it. User actions change a few flags (searching, registering, the number not found) and
 * then call reconstruir(), which derives all visible state from flags, provider and width.
 * Provider signals and width changes lead to the same method, so it can run at any time and has to
 * be repeatable. The account cards are costly to replace, so they are rebuilt only when a
 * signature of their data, the permissions or the layout changes.
 */
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/domain/services/claves_telefono.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/admin_deudores_list_dialog.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cliente_info_header_card.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cuenta_tarjetas_kit.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/historial_transacciones_cliente_card.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_abono_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/tarjetas_cuenta.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
namespace reglas = cuentas_por_cobrar;

namespace {

// Joins the account data into one text that reconstruir() compares with the previous one to decide
// whether the cards are stale. A change in a field that is left out of it does not rebuild the
// cards, so data newly shown on a card belongs here too. Absent optional values become empty
// entries, which keeps the later positions fixed.
QString firmaDe(const domain::CreditoCliente& c) {
    QStringList partes{c.claveCuenta,
                       c.idCliente.value_or(QString()),
                       c.clienteNombre,
                       c.clienteTelefono.value_or(QString()),
                       c.limiteCredito ? core::formatFixed(*c.limiteCredito) : QString(),
                       core::formatFixed(c.totalDeuda)};
    // Pairs the ticket's id with its balance, so a partial payment changes the signature even if
    // the number of tickets stays the same.
    for (const auto& d : c.deudas) {
        partes << d.idVenta + u':' + core::formatFixed(d.saldoPendiente);
    }
    for (const auto& v : c.vales) {
        partes << v.idVale + u':' + core::formatFixed(v.montoPagado) + u':' + v.estado;
    }
    // A control character separates the parts because it does not turn up in typed names: with a
    // plain space, text moving from one field to the next could give the same signature.
    return partes.join(u'\x1f');
}

// A centred column at most `ancho` wide inside a full-width holder.
QWidget* centrado(QWidget* contenido, int ancho) {
    auto* holder = new QWidget;
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch();
    contenido->setMaximumWidth(ancho);
    // The large stretch factor gives the content all the width up to its maximum. Only what is
    // left beyond that goes to the two side stretches, in equal shares, which centres it.
    h->addWidget(contenido, 100);
    h->addStretch();
    return holder;
}

} // namespace

// Builds all widgets first, then fills the fields, then connects the providers, and only then
// draws. reconstruir() uses nearly every member widget without a null check, so nothing may
// trigger it earlier.
CuentasPorCobrarScreen::CuentasPorCobrarScreen(CuentasPorCobrarServicios servicios, QString telefonoInicial,
                                               QString nombreInicial, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _nombreInicial(std::move(nombreInicial)) {
    setObjectName(QStringLiteral("CuentasPorCobrarScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#CuentasPorCobrarScreen { background: %1; }").arg(theme::css(Rol::superficieTenue)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(construirCabecera());
    raiz->addWidget(construirBarraTelefono());

    _cuerpo = new QStackedWidget;
    _cuerpo->setObjectName(QStringLiteral("cuerpoCuentas"));
    auto* cargando = new QWidget;
    cargando->setObjectName(QStringLiteral("cargandoCuentas"));
    auto* centroCarga = new QVBoxLayout(cargando);
    centroCarga->addWidget(new RuedaCarga(theme::color(Rol::primario), 36), 0, Qt::AlignCenter);
    // The pages go in as loading, registration, welcome, account. reconstruir() uses the numeric
    // value of Vista as the page index, so this order and the enum must change together.
    _cuerpo->addWidget(cargando);
    _cuerpo->addWidget(construirRegistro());
    _cuerpo->addWidget(construirBienvenida());
    _areaCuenta = new QScrollArea;
    _areaCuenta->setObjectName(QStringLiteral("areaCuenta"));
    _areaCuenta->setWidgetResizable(true);
    _areaCuenta->setFrameShape(QFrame::NoFrame);
    _areaCuenta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _areaCuenta->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _cuerpo->addWidget(_areaCuenta);
    raiz->addWidget(_cuerpo, 1);
    raiz->addWidget(construirBarraCobro());

    // A phone made only of blanks counts as none, which lets the account already selected supply
    // it.
    QString inicial = telefonoInicial.trimmed().isEmpty() ? QString() : telefonoInicial;
    // The account the state holder still holds (it lives for the whole run, whoever looked it up) shows with the
    // phone that found it.
    if (inicial.isEmpty() && _s.dialogos.creditos) {
        if (const auto cliente = _s.dialogos.creditos->clienteSeleccionado(); cliente && cliente->clienteTelefono) {
            inicial = *cliente->clienteTelefono;
        }
    }
    // Fires textChanged, whose handler uses the clear button, so this has to follow
    // construirBarraTelefono().
    _telefono->setText(inicial);
    _nombre->setText(_nombreInicial);

    // Each provider may be absent. The screen then still opens, without that source of updates.
    if (_s.dialogos.creditos) {
        connect(_s.dialogos.creditos.get(), &CreditosProvider::changed, this, &CuentasPorCobrarScreen::reconstruir);
    }
    if (_s.operador) {
        connect(_s.operador.get(), &ActiveEmpleadoProvider::changed, this, &CuentasPorCobrarScreen::reconstruir);
    }
    if (_s.perfil) {
        connect(_s.perfil.get(), &ProfileProvider::changed, this, &CuentasPorCobrarScreen::reconstruir);
    }
    // The width may not be final yet. resizeEvent() redraws if the real size falls on the other
    // side of the wide limit.
    reconstruir();
    // After the first frame, as the page opens.
    QTimer::singleShot(0, this, &CuentasPorCobrarScreen::abrir);
}

QWidget* CuentasPorCobrarScreen::construirCabecera() {
    QWidget* barra = franjaFormulario(QStringLiteral("cabeceraCuentas"));
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 8, 12, 8);
    fila->setSpacing(6);
    auto* atras = new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)),
        [this] {
            // Outside a page stack the button does nothing.
            if (PageStack* pila = PageStack::of(this)) {
                pila->pop();
            }
        },
        QStringLiteral("Volver"));
    atras->setObjectName(QStringLiteral("volverCuentas"));
    fila->addWidget(atras);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(etiquetaFormulario(QStringLiteral("Cuentas por Cobrar – Clientes"), 19, core::FontWeight::bold,
                                          Rol::textoPrincipal, QStringLiteral("tituloCuentas")));
    _subtitulo =
        etiquetaFormulario({}, 12, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("subtituloCuentas"));
    titulos->addWidget(_subtitulo);
    fila->addLayout(titulos, 1);
    // Created for everyone; reconstruir() shows it to administrators only, so a change of operator
    // takes effect while the screen is open.
    _verDeudores = new IconBtn(
        core::MaterialIcon("groups").icon(22, theme::color(Rol::textoPrincipal)), [this] { abrirDeudores(); },
        QStringLiteral("Ver lista de deudores"));
    _verDeudores->setObjectName(QStringLiteral("verDeudores"));
    fila->addWidget(_verDeudores);
    auto* refrescar = new IconBtn(
        core::MaterialIcon("refresh").icon(22, theme::color(Rol::textoPrincipal)), [this] { actualizarCartera(); },
        QStringLiteral("Actualizar cartera"));
    refrescar->setObjectName(QStringLiteral("actualizarCartera"));
    fila->addWidget(refrescar);
    return barra;
}

QWidget* CuentasPorCobrarScreen::construirBarraTelefono() {
    auto* caja = new QWidget;
    caja->setObjectName(QStringLiteral("barraTelefono"));
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    auto* prefijo = etiquetaFormulario(QStringLiteral("+52"), 15, core::FontWeight::bold, Rol::textoMedio,
                                       QStringLiteral("prefijoTelefono"));
    prefijo->setWordWrap(false);
    fila->addWidget(prefijo);
    _telefono = new QLineEdit;
    _telefono->setObjectName(QStringLiteral("telefonoBusqueda"));
    _telefono->setPlaceholderText(QStringLiteral("Número telefónico (10 dígitos)"));
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _telefono->setMinimumHeight(44);
    connect(_telefono, &QLineEdit::returnPressed, this, &CuentasPorCobrarScreen::buscarPorTelefono);
    // The handler refers to _limpiar, which is created just below. That holds as long as no text
    // is set in between.
    connect(_telefono, &QLineEdit::textChanged, this,
            [this](const QString& texto) { _limpiar->setVisible(!texto.isEmpty()); });
    fila->addWidget(_telefono, 1);
    _limpiar = new IconBtn(
        core::MaterialIcon("close").icon(18, theme::color(Rol::textoSecundario)), [this] { limpiarTelefono(); },
        QStringLiteral("Limpiar"), nullptr, 36);
    _limpiar->setObjectName(QStringLiteral("limpiarTelefono"));
    _limpiar->hide();
    fila->addWidget(_limpiar);
    auto* consultar =
        cuenta_tarjetas::boton(QStringLiteral("Consultar"), "search", QStringLiteral("consultarTelefono"), true);
    connect(consultar, &QPushButton::clicked, this, &CuentasPorCobrarScreen::buscarPorTelefono);
    fila->addWidget(consultar);
    // Both widgets are kept: the inner box has its maximum width changed with the layout, while
    // the outer holder carries the margins, which centrado() set to zero.
    _cajaTelefono = caja;
    _barraTelefono = centrado(caja, 720);
    _barraTelefono->layout()->setContentsMargins(16, 12, 16, 12);
    return _barraTelefono;
}

QWidget* CuentasPorCobrarScreen::construirRegistro() {
    auto* forma = new QWidget;
    forma->setObjectName(QStringLiteral("registroCliente"));
    auto* v = new QVBoxLayout(forma);
    v->setContentsMargins(24, 28, 24, 24);
    v->setSpacing(12);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("person_search").pixmap(44, theme::color(Rol::primario)));
    icono->setAlignment(Qt::AlignCenter);
    v->addWidget(icono);
    // Left empty here because the text contains the number that was not found; reconstruir() fills
    // it in.
    _tituloRegistro =
        etiquetaFormulario({}, 17, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("tituloNoEncontrado"));
    _tituloRegistro->setAlignment(Qt::AlignCenter);
    v->addWidget(_tituloRegistro);
    QLabel* texto = etiquetaFormulario(
        QStringLiteral("Puedes registrarlo ahora mismo con su número de teléfono (el nombre es opcional). Una vez "
                       "creado podrás otorgarle créditos, emitir vales o integrarlo a nómina."),
        13, core::FontWeight::regular, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    v->addWidget(texto);
    v->addSpacing(4);
    v->addWidget(etiquetaFormulario(QStringLiteral("NOMBRE DEL CLIENTE (OPCIONAL)"), 11, core::FontWeight::bold,
                                    Rol::textoSecundario));
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("nombreNuevoCliente"));
    _nombre->setPlaceholderText(QStringLiteral("Ej. María González Pérez (o dejar vacío)"));
    _nombre->setMinimumHeight(44);
    capitalizarPalabras(_nombre);
    connect(_nombre, &QLineEdit::returnPressed, this, &CuentasPorCobrarScreen::registrarNuevoCliente);
    v->addWidget(_nombre);
    _registrar = cuenta_tarjetas::boton(QStringLiteral("Registrar Nuevo Cliente"), "person_add",
                                        QStringLiteral("registrarNuevoCliente"), true);
    _registrar->setMaximumWidth(400);
    // The wheel is a child of the button and sits in no layout, so reconstruir() has to place it
    // by hand.
    _ruedaRegistro = new RuedaCarga(theme::color(Rol::textoInverso), 16, _registrar);
    _ruedaRegistro->hide();
    connect(_registrar, &QPushButton::clicked, this, &CuentasPorCobrarScreen::registrarNuevoCliente);
    v->addWidget(_registrar, 0, Qt::AlignHCenter);
    v->addStretch();
    auto* area = areaDesplazable(centrado(forma, 460));
    area->setObjectName(QStringLiteral("areaRegistro"));
    return area;
}

QWidget* CuentasPorCobrarScreen::construirBienvenida() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("bienvenidaCuentas"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(32, 32, 32, 32);
    v->setSpacing(12);
    v->addStretch();
    auto* circulo = new QLabel;
    circulo->setFixedSize(96, 96);
    circulo->setAlignment(Qt::AlignCenter);
    circulo->setPixmap(core::MaterialIcon("account_balance_wallet").pixmap(44, theme::color(Rol::primario)));
    circulo->setStyleSheet(QStringLiteral("background: %1; border-radius: 48px;").arg(theme::css(Rol::primarioSuave)));
    v->addWidget(circulo, 0, Qt::AlignHCenter);
    QLabel* titulo = etiquetaFormulario(QStringLiteral("Consulta de Crédito y Cuentas por Cobrar"), 18,
                                        core::FontWeight::bold, Rol::textoPrincipal);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    QLabel* texto = etiquetaFormulario(QStringLiteral("Ingresa el número de teléfono del cliente arriba para consultar "
                                                      "su estado de cuenta, tickets fiados y vales."),
                                       14, core::FontWeight::regular, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    texto->setMaximumWidth(460);
    // Centred by the stretches beside it, not by an alignment: an aligned label gets its one-line hint's height.
    auto* filaTexto = new QHBoxLayout;
    filaTexto->addStretch(1);
    filaTexto->addWidget(texto, 100);
    filaTexto->addStretch(1);
    v->addLayout(filaTexto);
    _explorar = cuenta_tarjetas::boton(QStringLiteral("Explorar lista de deudores"), "groups",
                                       QStringLiteral("explorarDeudores"), false);
    connect(_explorar, &QPushButton::clicked, this, &CuentasPorCobrarScreen::abrirDeudores);
    v->addWidget(_explorar, 0, Qt::AlignHCenter);
    v->addStretch();
    return w;
}

// The bar lies below the page stack and not inside the account page, so it stays in place while
// the cards scroll. Its amount and button text are written by reconstruir().
QWidget* CuentasPorCobrarScreen::construirBarraCobro() {
    _barraCobro = franjaFormulario(QStringLiteral("barraCobro"), true);
    auto* exterior = new QHBoxLayout(_barraCobro);
    exterior->setContentsMargins(16, 10, 16, 10);
    _contenidoCobro = new QWidget;
    auto* fila = new QHBoxLayout(_contenidoCobro);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    auto* cifras = new QVBoxLayout;
    cifras->setSpacing(0);
    cifras->addWidget(etiquetaFormulario(QStringLiteral("Total a liquidar sugerido:"), 12, core::FontWeight::medium,
                                         Rol::textoSecundario));
    _totalSugerido =
        etiquetaFormulario({}, 18, core::FontWeight::extraBold, Rol::textoPrincipal, QStringLiteral("totalSugerido"));
    cifras->addWidget(_totalSugerido);
    fila->addLayout(cifras, 1);
    // Starts without a label, since the label includes the total owed.
    _cobrar = cuenta_tarjetas::boton({}, "payments", QStringLiteral("cobrarDeudaTotal"), true, Rol::exitoFuerte);
    connect(_cobrar, &QPushButton::clicked, this, &CuentasPorCobrarScreen::cobrarDeudaTotal);
    fila->addWidget(_cobrar);
    exterior->addStretch();
    exterior->addWidget(_contenidoCobro, 100);
    exterior->addStretch();
    // Hidden until an account with enough debt is selected.
    _barraCobro->hide();
    return _barraCobro;
}

// Runs once, after the constructor has returned to the event loop. It loads the configuration if
// needed, then looks up the phone in the field, and loads the portfolio last. Without a business
// id nothing is loaded.
void CuentasPorCobrarScreen::abrir() {
    const QString id = idNegocioCxc(_s);
    if (id.isEmpty()) {
        return;
    }
    if (_s.erpConfiguracion) {
        const auto& config = _s.erpConfiguracion->configuracion();
        // A configuration already held is fetched again only when it lacks the default group.
        if (!config || !config->idGrupoPredeterminado) {
            _s.erpConfiguracion->cargarConfiguracion(id);
        }
    }
    QPointer<CuentasPorCobrarScreen> yo(this);
    // The search may end after the screen is closed, so this step holds a QPointer. The id is
    // copied, so the load is for the business that was active on opening.
    const auto cargar = [yo, id] {
        if (yo && yo->_s.dialogos.creditos) {
            yo->_s.dialogos.creditos->cargarCartera(id);
        }
    };
    // With a phone present, the portfolio load waits until the search has ended; the two requests
    // do not overlap.
    if (!_telefono->text().trimmed().isEmpty()) {
        buscar(cargar);
        return;
    }
    cargar();
}

void CuentasPorCobrarScreen::buscarPorTelefono() {
    buscar({});
}

// Searches for the phone in the field and then runs despues, whether or not a customer was found.
// With no digits or no credit provider it skips the search and runs despues at once. Fewer than
// ten digits are still searched; the length is checked only when registering.
void CuentasPorCobrarScreen::buscar(std::function<void()> despues) {
    const QString digitos = reglas::telefonoBusqueda(_telefono->text());
    if (digitos.isEmpty() || !_s.dialogos.creditos) {
        if (despues) {
            despues();
        }
        return;
    }
    // The flag is raised and the old "not found" number dropped before the redraw, so the loading
    // page replaces the previous result at once.
    _buscando = true;
    _noEncontrado.reset();
    reconstruir();
    alTerminarFuturo<std::optional<domain::CreditoCliente>>(
        this, _s.dialogos.creditos->buscarClientePorTelefono(idNegocioCxc(_s), digitos),
        [this, digitos, despues = std::move(despues)](std::optional<std::optional<domain::CreditoCliente>> cuenta,
                                                      std::optional<QString>) {
            _buscando = false;
            // The outer optional is the result of the request and the inner one the customer. If
            // either is empty, the number is kept for the registration form.
            if (!cuenta || !*cuenta) {
                _noEncontrado = digitos;
                // Goes back to the name the screen was opened with, so a name typed for an earlier
                // number is not carried over to this one.
                _nombre->setText(_nombreInicial);
            } else {
                _noEncontrado.reset();
            }
            // The account found is not passed on from here: reconstruir() reads it from the
            // provider's selected customer.
            reconstruir();
            if (despues) {
                despues();
            }
        });
}

// Registers the number that was not found under an optional name. The flag _registrando spans the
// whole request and drives the button's text, its enabled state and the wheel.
void CuentasPorCobrarScreen::registrarNuevoCliente() {
    // Disabling the button is not enough, because Enter in the name field calls this method
    // directly. The flag stops a second request while one is running.
    if (_registrando || !_s.dialogos.creditos) {
        return;
    }
    // The number that was searched wins over whatever the field holds now. The field is used only
    // when no failed search is on record.
    QString telefono = _noEncontrado ? *_noEncontrado : domain::telefonoLlamada(_telefono->text());
    if (telefono.size() < 10) {
        SnackBar::show(this, QStringLiteral("Ingresa un número de teléfono válido de 10 dígitos."),
                       SnackBar::Kind::error, 4000);
        return;
    }
    // Drops a country code in front: "525551234567" becomes "5551234567".
    telefono = telefono.right(10);
    const QString nombre = _nombre->text().trimmed();
    const QString id = idNegocioCxc(_s);
    _registrando = true;
    reconstruir();
    alTerminarFuturo<std::optional<domain::CreditoCliente>>(
        this, _s.dialogos.creditos->registrarOActualizarCliente(id, nombre, telefono),
        [this, id, nombre, telefono](std::optional<std::optional<domain::CreditoCliente>> cuenta,
                                     std::optional<QString> error) {
            _registrando = false;
            // _noEncontrado is left set on failure, so the form stays open with the typed name and
            // the user can try again.
            if (error) {
                reconstruir();
                SnackBar::show(this, QStringLiteral("Error al registrar cliente: ") + *error, SnackBar::Kind::error);
                return;
            }
            if (cuenta && *cuenta) {
                // Without this reset, the form would come back for a number that now has an
                // account as soon as the selection is cleared.
                _noEncontrado.reset();
                if (!id.isEmpty()) {
                    // Loads the portfolio again after the registration, so the data behind the
                    // debtors list is requested anew.
                    _s.dialogos.creditos->cargarCartera(id);
                }
                SnackBar::show(this, reglas::mensajeClienteRegistrado(nombre, telefono), SnackBar::Kind::success);
            }
            reconstruir();
        });
}

void CuentasPorCobrarScreen::actualizarCartera() {
    const QString id = idNegocioCxc(_s);
    if (id.isEmpty() || !_s.dialogos.creditos) {
        return;
    }
    // Unlike on opening, the search below does not wait for this load to end.
    _s.dialogos.creditos->cargarCartera(id);
    if (!_telefono->text().trimmed().isEmpty()) {
        buscarPorTelefono();
    }
}

// Returns the screen to the welcome page: it empties both fields, forgets the failed number and
// releases the selected customer.
void CuentasPorCobrarScreen::limpiarTelefono() {
    _telefono->clear();
    _nombre->clear();
    _noEncontrado.reset();
    if (_s.dialogos.creditos) {
        // The provider outlives this screen's fields. If the customer stayed selected there, the
        // next redraw would show the account again with an empty phone field.
        _s.dialogos.creditos->seleccionarCliente(std::nullopt);
    }
    // Needed even though the provider may signal a change, since there may be no provider at all.
    reconstruir();
    _telefono->setFocus();
}

void CuentasPorCobrarScreen::abrirDeudores() {
    // The role is checked again here, apart from the visibility of the two buttons that lead to
    // this method.
    if (!esAdministradorCxc(_s) || !_s.dialogos.creditos) {
        return;
    }
    // The lambda owns a copy of the services, so the dialog can ask for the current business id at
    // any time without relying on this screen.
    AdminDeudoresListDialog::mostrar(this, _s.dialogos.creditos, [s = _s] { return idNegocioCxc(s); });
}

void CuentasPorCobrarScreen::cobrarDeudaTotal() {
    const auto& creditos = _s.dialogos.creditos;
    if (!creditos || !creditos->clienteSeleccionado()) {
        return;
    }
    // The payment dialog gets the account as selected at this moment. After a confirmed payment
    // the phone is searched again, which brings in the new balances.
    cuenta_tarjetas::siConfirma(this, ModalAbonoCliente::mostrar(this, _s.dialogos, *creditos->clienteSeleccionado()),
                                [this] { buscarPorTelefono(); });
}

void CuentasPorCobrarScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Redraws only when the width crosses the limit, for example from 749 to 750, and not on each
    // pixel of a drag. _amplio itself is updated inside reconstruir().
    if ((width() >= reglas::kAnchoAmplio) != _amplio) {
        reconstruir();
    }
}

// Brings all widgets in line with the current flags, provider data, permissions and width. It
// starts no request and changes no provider, so it can be called after any change and as often as
// needed.
void CuentasPorCobrarScreen::reconstruir() {
    // Saved before it is overwritten; the comparison further down needs the old value to notice a
    // switch between one and two columns.
    const bool amplioAntes = _amplio;
    _amplio = width() >= reglas::kAnchoAmplio;
    const bool admin = esAdministradorCxc(_s);
    _subtitulo->setText(_amplio ? QStringLiteral("Estado de cuenta, tickets pendientes y saldos en tiempo real")
                                : QStringLiteral("Consulta de saldos y créditos"));
    _verDeudores->setVisible(admin);
    _explorar->setVisible(admin);
    _limpiar->setVisible(!_telefono->text().isEmpty());

    const auto& creditos = _s.dialogos.creditos;
    const std::optional<domain::CreditoCliente> cuenta =
        creditos ? creditos->clienteSeleccionado() : std::optional<domain::CreditoCliente>{};
    // The order of the tests matters. Loading hides everything else, a selected account beats a
    // number that was not found, and the welcome page is what remains when there is neither.
    if (_buscando || (creditos && creditos->isLoading())) {
        _vista = Vista::cargando;
    } else if (!cuenta && _noEncontrado && !_noEncontrado->isEmpty()) {
        _vista = Vista::registro;
    } else if (!cuenta) {
        _vista = Vista::bienvenida;
    } else {
        _vista = Vista::cuenta;
    }
    _cuerpo->setCurrentIndex(static_cast<int>(_vista));

    _tituloRegistro->setText(QStringLiteral("No se encontró cliente con +52 ") + _noEncontrado.value_or(QString()));
    _registrar->setEnabled(!_registrando);
    _registrar->setText(_registrando ? QStringLiteral("Registrando cliente...")
                                     : QStringLiteral("Registrar Nuevo Cliente"));
    _ruedaRegistro->setVisible(_registrando);
    // Centres the wheel vertically: in a button 44 pixels high, a wheel of 16 sits at (44 − 16) /
    // 2 = 14. It is repeated on each pass because the button's height may have changed.
    _ruedaRegistro->move(14, (_registrar->height() - _ruedaRegistro->height()) / 2);

    if (_vista == Vista::cuenta) {
        // The two permission marks are part of the signature, so a change of operator rebuilds the
        // cards even if the account's data is the same.
        const QString firma = firmaDe(*cuenta) + (admin ? u'A' : u'-') + (puedeCrearVale(_s) ? u'V' : u'-');
        // Rebuilding on every provider signal would throw away the cards while the user is working
        // with them. The null test covers the first time an account is shown.
        if (firma != _firmaCuenta || amplioAntes != _amplio || _areaCuenta->widget() == nullptr) {
            _firmaCuenta = firma;
            construirCuenta(*cuenta);
        }
    }
    // QWIDGETSIZE_MAX is Qt's value for no maximum, so on narrow screens the box fills the row.
    _cajaTelefono->setMaximumWidth(_amplio ? 720 : QWIDGETSIZE_MAX);

    // Depends on the account and not on the page shown, so the bar stays up during a reload as
    // long as the provider keeps the customer selected.
    const bool barra = cuenta && reglas::muestraBarraCobro(*cuenta);
    _barraCobro->setVisible(barra);
    if (barra) {
        // One formatted text serves the label and the button, so both show the same amount.
        const QString total = core::formatMoney(reglas::totalAdeudado(*cuenta));
        _totalSugerido->setText(total + QStringLiteral(" MXN"));
        _cobrar->setText(QStringLiteral("Cobrar Deuda Total (") + total + u')');
        _contenidoCobro->setMaximumWidth(_amplio ? 900 : QWIDGETSIZE_MAX);
    }
}

// Builds a new set of cards for the account and swaps it into the scroll area. The cards receive
// the account as it is now and are not updated later; a change in data brings a new call from
// reconstruir().
void CuentasPorCobrarScreen::construirCuenta(const domain::CreditoCliente& cuenta) {
    // Read before the swap and restored at the end, so a refresh after a payment does not send the
    // reader back to the top.
    const int desplazamiento = _areaCuenta->verticalScrollBar()->value();
    QPointer<CuentasPorCobrarScreen> yo(this);
    // Given to the debt, voucher and ticket cards, to be called when they have changed the
    // account. It may run after the screen is gone, so it goes through a QPointer.
    const RefrescarCuenta refrescar = [yo] {
        if (yo) {
            yo->buscarPorTelefono();
        }
    };
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("vistaCuenta"));
    auto* cabecera = new ClienteInfoHeaderCard(_s, cuenta);
    auto* deuda = new DeudaConsolidadaCard(_s, cuenta, refrescar);
    auto* historial = new HistorialTransaccionesClienteCard(_s, cuenta);
    auto* vales = new ValesEfectivoList(_s, cuenta, refrescar);
    auto* tickets = new TicketsPendientesList(cuenta, refrescar);
    if (_amplio) {
        auto* columnas = new QHBoxLayout(contenido);
        columnas->setContentsMargins(16, 16, 16, 24);
        columnas->setSpacing(16);
        auto* izquierda = new QVBoxLayout;
        izquierda->setSpacing(14);
        izquierda->addWidget(cabecera);
        izquierda->addWidget(deuda);
        izquierda->addWidget(historial);
        izquierda->addStretch();
        auto* derecha = new QVBoxLayout;
        derecha->setSpacing(14);
        derecha->addWidget(vales);
        derecha->addWidget(tickets);
        derecha->addStretch();
        // The columns share the width 5 to 6: with 1148 pixels, margins of 32 and a gap of 16
        // leave 1100, split into about 500 and 600.
        columnas->addLayout(izquierda, 5);
        columnas->addLayout(derecha, 6);
    } else {
        auto* lista = new QVBoxLayout(contenido);
        lista->setContentsMargins(12, 12, 12, 24);
        lista->setSpacing(12);
        // The narrow layout stacks the same five cards in reading order, so vouchers and tickets
        // come after the history instead of beside it.
        for (QWidget* w : std::initializer_list<QWidget*>{cabecera, deuda, historial, vales, tickets}) {
            lista->addWidget(w);
        }
        lista->addStretch();
    }
    // QScrollArea takes ownership of the new content and deletes the old one, cards included. Keep
    // no pointer to a card beyond this call.
    _areaCuenta->setWidget(contenido);
    // The scroll bar clips the value to its range, so shorter content simply ends up at its end.
    _areaCuenta->verticalScrollBar()->setValue(desplazamiento);
}

} // namespace korvel::ui
