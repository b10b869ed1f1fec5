/*
 * Builds a supplier list on a generic record-list base and feeds it from two holders. The
 * suppliers' holder supplies the rows, which pass through the search filter into the model; the
 * ledger's holder supplies the totals, which reach the same model by a separate path, so typing in
 * the search doesn't add the ledger up again. Card taps come back from the delegate as a row and
 * an action, and lead to a call, a chat, the form or a pushed detail page. The constructor creates
 * the search box and the rows before it subscribes, because the refresh methods use both.
 */
#include "app/presentation/screens/erp/proveedores/erp_proveedores_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedor_detalle_screen.h"
#include "app/presentation/screens/erp/proveedores/modal_proveedor_form.h"
#include "app/presentation/screens/erp/proveedores/proveedor_avatar.h"
#include "app/presentation/screens/erp/proveedores/proveedores_lista_modelo.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/page_stack.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// The page is returned without a parent, so the caller has to hand it to an owner. The click is
// bound to receptor as its context object: Qt drops the connection when receptor dies, so a
// callback that captured it can't run afterwards.
QWidget* estadoVacio(QObject* receptor, std::function<void()> registrar) {
    auto* vacio = new QWidget;
    vacio->setObjectName(QStringLiteral("vacioProveedores"));
    auto* col = new QVBoxLayout(vacio);
    col->setContentsMargins(32, 32, 32, 32);
    col->setSpacing(12);
    // The stretches of 1 above and 2 below share out the spare height: with 300 pixels left over,
    // 100 go above and 200 below, which holds the block a little over the centre.
    col->addStretch(1);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("local_shipping").pixmap(44, theme::color(Rol::primarioClaro)));
    icono->setFixedSize(88, 88);
    icono->setAlignment(Qt::AlignCenter);
    icono->setObjectName(QStringLiteral("iconoVacio"));
    col->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = tituloConsola(QStringLiteral("No hay proveedores registrados"), 18);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* texto = textoConsola(QStringLiteral("Registra a los proveedores de insumos y mercadería para vincularlos en "
                                              "tus compras y gastos."),
                               14);
    texto->setAlignment(Qt::AlignCenter);
    col->addWidget(texto);
    auto* boton =
        botonPrincipalConsola(QStringLiteral("Registrar Primer Proveedor"), QStringLiteral("registrarPrimerProveedor"));
    boton->setMinimumWidth(260);
    QObject::connect(boton, &QPushButton::clicked, receptor, std::move(registrar));
    col->addWidget(boton, 0, Qt::AlignHCenter);
    col->addStretch(2);
    return vacio;
}

} // namespace

ErpProveedoresScreen::ErpProveedoresScreen(ProveedoresServicios servicios, QWidget* parent)
    : PantallaRegistrosConsola(pantallaEntrada(EntradaConsola::proveedores), 12, 8, parent), _s(std::move(servicios)) {
    // Loads after its first frame even when a page over it hides it meanwhile.
    setPrimeraCargaOculta(true);
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the text already set is read back and kept in
    // front. Among equally specific rules the later one wins, which lets the rules added here
    // override the shared ones.
    setStyleSheet(styleSheet() + hojaBarrasConsola() +
                  theme::hoja("#ProveedoresScreen { background: @fondoCajon; }"
                              "QListView#listaProveedores { background: transparent; border: none; }"
                              "QLabel#iconoVacio { background: @primarioClaro(40); border-radius: 44px; }"
                              "QToolButton#anadirProveedor { background: @primarioClaro; border-radius: 28px; }"
                              "QToolButton#anadirProveedor:hover { background: @info; }"));
    auto* barra = barraPantallaConsola(QStringLiteral("Directorio de Proveedores"));
    if (auto* titulo = barra->findChild<QLabel*>(QStringLiteral("tituloBarraConsola"))) {
        titulo->setAlignment(Qt::AlignCenter);
    }
    auto* nuevo = botonIconoConsola("add", QStringLiteral("nuevoProveedor"), QStringLiteral("Nuevo Proveedor"), 44);
    connect(nuevo, &QToolButton::clicked, this, [this] { abrirFormulario(nullptr); });
    barra->layout()->addWidget(nuevo);
    setBarra(barra);

    QVBoxLayout* ccol = columna();
    _busqueda = campoBusquedaConsola(QStringLiteral("buscarProveedor"),
                                     QStringLiteral("Buscar proveedor por nombre, contacto o RFC..."), 20);
    _busqueda->setFont(core::AppFonts::font(15));
    _limpiar = _busqueda->addAction(core::MaterialIcon("close").icon(20, theme::color(Rol::textoTenue)),
                                    QLineEdit::TrailingPosition);
    _limpiar->setObjectName(QStringLiteral("limpiarBusqueda"));
    _limpiar->setVisible(false);
    // clear() emits textChanged, so the connection below refilters the list and hides this action
    // again; nothing else has to be reset here.
    connect(_limpiar, &QAction::triggered, _busqueda, [this] { _busqueda->clear(); });
    connect(_busqueda, &QLineEdit::textChanged, this, [this] { refrescarLista(); });
    auto* margenBusqueda = new QHBoxLayout;
    margenBusqueda->setContentsMargins(16, 0, 16, 0);
    margenBusqueda->addWidget(_busqueda);
    ccol->addLayout(margenBusqueda);

    ponerRegistros(QStringLiteral("listaProveedores"), {.tirarParaRecargar = false, .alturasIguales = true});
    connect(_delegado, &ProveedorCardDelegate::accionPedida, this, &ErpProveedoresScreen::accion);
    setPaginaCargando(theme::color(Rol::primarioClaro), 36);
    setPagina(Estado::vacio, estadoVacio(this, [this] { abrirFormulario(nullptr); }));

    _flotante = ponerBotonRedondo(QStringLiteral("anadirProveedor"), QStringLiteral("Añadir Proveedor"),
                                  [this] { abrirFormulario(nullptr); });

    // Subscriptions come last because refrescarTotales needs the model and refrescarLista also
    // needs _busqueda and _limpiar.
    seguirDesdeYa(_s.erp.get(), &ErpProveedoresScreen::refrescarTotales);
    seguirDesdeYa(_s.proveedores.get(), &ErpProveedoresScreen::refrescarLista);
}

// Reads the business id on each call, so a reload follows a change of business. With no holder or
// an empty id it does nothing. Rows aren't touched here; they change through the subscription to
// the holder.
void ErpProveedoresScreen::recargar() {
    const QString idNegocio = _s.idNegocio();
    if (_s.proveedores && !idNegocio.isEmpty()) {
        _s.proveedores->startEscuchaProveedores(idNegocio);
    }
}

QRect ErpProveedoresScreen::rectTarjeta(int fila) const {
    return ProveedorCardDelegate::rectTarjeta(lista()->visualRect(_modelo->index(fila)));
}

// Serves both a keystroke and a change in the holder, and refilters from the full list each time,
// so widening a search brings rows back. A query of only spaces trims to empty and counts as no
// search.
void ErpProveedoresScreen::refrescarLista() {
    const QString consulta = _busqueda->text().trimmed();
    _limpiar->setVisible(!consulta.isEmpty());
    static const std::vector<domain::Proveedor> kNinguno;
    const auto& todos = _s.proveedores ? _s.proveedores->proveedores() : kNinguno;
    _modelo->setProveedores(filtrarProveedores(todos, consulta));
    // Loading is reported only while the holder has no suppliers at all. With 12 loaded and a
    // reload under way the flag is false, even if the search matches none, because the test looks
    // at the full list and not the filtered one.
    const bool cargando = _s.proveedores && _s.proveedores->status() == ProveedoresStatus::loading && todos.empty();
    mostrarFilas(_modelo->cantidad() > 0, cargando);
}

void ErpProveedoresScreen::refrescarTotales() {
    _modelo->setTotales(_s.erp ? totalesPorProveedor(_s.erp->transacciones()) : QHash<QString, std::int64_t>{});
}

void ErpProveedoresScreen::accion(int fila, AccionTarjetaProveedor accion) {
    if (fila < 0 || fila >= _modelo->cantidad()) {
        return;
    }
    // A copy, so that what is opened below doesn't depend on the model keeping this row.
    // abrirFormulario copies it once more before this method returns, which is why passing its
    // address is enough.
    const domain::Proveedor proveedor = _modelo->proveedor(fila);
    switch (accion) {
    case AccionTarjetaProveedor::abrir:
        abrirDetalle(proveedor);
        break;
    case AccionTarjetaProveedor::llamar:
        _s.abrirLlamada(proveedor.telefono.value_or(QString()));
        break;
    case AccionTarjetaProveedor::whatsapp:
        _s.abrirWhatsapp(proveedor.telefono.value_or(QString()));
        break;
    case AccionTarjetaProveedor::editar:
        abrirFormulario(&proveedor);
        break;
    }
}

// Null means a new supplier; otherwise the pointed value is copied into the optional and the
// pointer isn't kept. No closing callback is given, as the list follows the holder.
void ErpProveedoresScreen::abrirFormulario(const domain::Proveedor* proveedor) {
    ModalProveedorForm::show(this, _s, proveedor ? std::optional(*proveedor) : std::nullopt);
}

void ErpProveedoresScreen::abrirDetalle(const domain::Proveedor& proveedor) {
    if (auto* pila = PageStack::of(this)) {
        // The factory captures its own copies, so it stays valid whenever the stack runs it, even
        // after the referenced supplier is gone.
        pila->push([s = _s, proveedor] { return new ErpProveedorDetalleScreen(s, proveedor); });
    }
}

} // namespace korvel::ui::erp
