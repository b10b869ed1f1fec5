/*
 * Presents the debtor portfolio as a view over the shared credit holder. Search text and sort key
 * are written to the holder, and its changed signal leads back to refrescar, which copies figures,
 * rows and the page to show into the widgets. A reload raises a flag that refrescar turns into
 * spinners until the future ends. Clicks, activation and Enter meet in elegir, which lets one
 * choice through, hands the account to the holder and accepts the dialog.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/admin_deudores_list_dialog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/deudores_modelo.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Upper bounds used twice: as the dialog's maximum size and as the cap on the opening size in
// mostrar.
constexpr int kAnchoMaximo = 540;
constexpr int kAltoMaximo = 620;

} // namespace

AdminDeudoresListDialog::AdminDeudoresListDialog(std::shared_ptr<CreditosProvider> creditos,
                                                 std::function<QString()> idNegocio, QWidget* parent)
    : QDialog(parent), _creditos(std::move(creditos)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("AdminDeudoresListDialog"));
    setWindowTitle(QStringLiteral("Cartera de Clientes Deudores"));
    setMaximumSize(kAnchoMaximo, kAltoMaximo);
    setStyleSheet(theme::hoja("#AdminDeudoresListDialog { background: @superficie; }"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 18, 20, 16);
    raiz->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(etiquetaFormulario(QStringLiteral("Cartera de Clientes Deudores"), 18, core::FontWeight::bold,
                                          Rol::textoPrincipal, QStringLiteral("tituloDeudores")));
    _resumen =
        etiquetaFormulario({}, 13, core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("resumenDeudores"));
    titulos->addWidget(_resumen);
    cabecera->addLayout(titulos, 1);
    // Page 0 is the button and page 1 the spinner; refrescar picks them by index, so the order of
    // the addWidget calls matters. The fixed size keeps the header still when they swap.
    _recarga = new QStackedWidget;
    _recarga->setFixedSize(40, 40);
    _botonRecargar = new IconBtn(
        core::MaterialIcon("refresh").icon(20, theme::color(Rol::textoPrincipal)), [this] { recargarCartera(); },
        QStringLiteral("Recargar cartera"), nullptr, 40);
    _botonRecargar->setObjectName(QStringLiteral("recargarCartera"));
    _recarga->addWidget(_botonRecargar);
    auto* girando = new QWidget;
    auto* centro = new QHBoxLayout(girando);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(new RuedaCarga(theme::color(Rol::primario), 18), 0, Qt::AlignCenter);
    _recarga->addWidget(girando);
    cabecera->addWidget(_recarga, 0, Qt::AlignTop);
    auto* cerrar = new IconBtn(
        core::MaterialIcon("close").icon(20, theme::color(Rol::textoPrincipal)), [this] { reject(); },
        QStringLiteral("Cerrar"), nullptr, 40);
    cerrar->setObjectName(QStringLiteral("cerrarDeudores"));
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabecera);

    auto* filaBusqueda = new QHBoxLayout;
    filaBusqueda->setSpacing(6);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarDeudor"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar por nombre, teléfono o folio..."));
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    // The filter sees keys before the field does, so arrows can move the list while the typing
    // focus stays here.
    _busqueda->installEventFilter(this);
    filaBusqueda->addWidget(_busqueda, 1);
    _limpiar = new IconBtn(
        core::MaterialIcon("close").icon(18, theme::color(Rol::textoSecundario)),
        [this] {
            _busqueda->clear();
            // When the field had text, clear() has already sent an empty query through
            // textChanged; this call also resets the holder if the field was empty.
            _creditos->setSearchQuery(QString());
            _busqueda->setFocus();
        },
        QStringLiteral("Limpiar búsqueda"), nullptr, 36);
    _limpiar->setObjectName(QStringLiteral("limpiarBusquedaDeudor"));
    _limpiar->hide();
    filaBusqueda->addWidget(_limpiar);
    raiz->addLayout(filaBusqueda);
    // textChanged fires for setText as well as for typing, which is why refrescar blocks signals
    // when it writes to this field.
    connect(_busqueda, &QLineEdit::textChanged, this,
            [this](const QString& texto) { _creditos->setSearchQuery(texto); });

    // The order row scrolls sideways when the dialog is narrow.
    auto* filaOrden = new QWidget;
    auto* orden = new QHBoxLayout(filaOrden);
    orden->setContentsMargins(0, 0, 0, 0);
    orden->setSpacing(8);
    orden->addWidget(
        etiquetaFormulario(QStringLiteral("Ordenar:"), 13, core::FontWeight::semiBold, Rol::textoSecundario));
    // Each pair is the visible label and the sort key given to the holder. The array below runs
    // parallel by index, so a new chip needs an entry in both: index 1 shows "Nombre (A-Z)", sorts
    // by "nombre" and is named "ordenNombre".
    const std::pair<const char*, const char*> chips[] = {
        {"Mayor deuda", "mayor_monto"}, {"Nombre (A-Z)", "nombre"}, {"Teléfono", "telefono"}};
    const char* nombres[] = {"ordenMayorDeuda", "ordenNombre", "ordenTelefono"};
    for (std::size_t i = 0; i < std::size(chips); ++i) {
        auto* chip = new QPushButton(QString::fromUtf8(chips[i].first));
        chip->setObjectName(QString::fromLatin1(nombres[i]));
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could
        // then press a chip.
        chip->setAutoDefault(false);
        chip->setCursor(Qt::PointingHandCursor);
        const QString clave = QString::fromLatin1(chips[i].second);
        connect(chip, &QPushButton::clicked, this, [this, clave] { _creditos->setOrden(clave); });
        orden->addWidget(chip);
        _chips.emplace_back(chip, clave);
    }
    orden->addStretch();
    auto* desplazable = new QScrollArea;
    desplazable->setObjectName(QStringLiteral("ordenDeudores"));
    desplazable->setWidget(filaOrden);
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Read after the chips are in the row, since the hint grows with its contents; a hint of 32
    // gives an area 42 pixels high.
    desplazable->setFixedHeight(filaOrden->sizeHint().height() + 10);
    desplazable->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    filaOrden->setAutoFillBackground(false);
    raiz->addWidget(desplazable);

    auto* divisor = new QFrame;
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(theme::hoja("background: @borde; border: none;"));
    raiz->addWidget(divisor);

    // The page order is a contract: 0 loading, 1 list, 2 empty. refrescar sets these numbers and
    // eventFilter tests for 1.
    _cuerpo = new QStackedWidget;
    auto* cargando = new QWidget;
    auto* centroCarga = new QVBoxLayout(cargando);
    centroCarga->addWidget(new RuedaCarga(theme::color(Rol::primario), 32), 0, Qt::AlignCenter);
    cargando->setObjectName(QStringLiteral("cargandoDeudores"));
    _cuerpo->addWidget(cargando);
    _modelo = new DeudoresModelo(this);
    _lista = new QListView;
    _lista->setObjectName(QStringLiteral("listaDeudores"));
    _lista->setModel(_modelo);
    _lista->setItemDelegate(new DeudorDelegado(_lista));
    _lista->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row and reuse its size, so the delegate must give every row the
    // same height.
    _lista->setUniformItemSizes(true);
    _lista->setMouseTracking(true);
    _lista->setSelectionMode(QAbstractItemView::SingleSelection);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lista->setStyleSheet(QStringLiteral("QListView { background: transparent; outline: none; }"));
    _lista->installEventFilter(this);
    // One gesture can emit both clicked and activated, for instance a double click; elegir ignores
    // the second call.
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex& i) { elegir(i.row()); });
    connect(_lista, &QListView::activated, this, [this](const QModelIndex& i) { elegir(i.row()); });
    _cuerpo->addWidget(_lista);
    QLabel* vacio = etiquetaFormulario(QStringLiteral("No se encontraron clientes con adeudos."), 14,
                                       core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("sinDeudores"));
    vacio->setAlignment(Qt::AlignCenter);
    _cuerpo->addWidget(vacio);
    raiz->addWidget(_cuerpo, 1);

    if (_creditos) {
        connect(_creditos.get(), &CreditosProvider::changed, this, &AdminDeudoresListDialog::refrescar);
        // After the first frame: an empty search, then a fresh portfolio.
        QTimer::singleShot(0, this, [this] {
            _creditos->resetFiltros();
            const QString id = _idNegocio ? _idNegocio() : QString();
            if (!id.isEmpty()) {
                _creditos->cargarCartera(id);
            }
        });
    }
    // Needs every widget above to exist; it shows the holder's present state before the queued
    // load runs.
    refrescar();
    _busqueda->setFocus();
}

AdminDeudoresListDialog* AdminDeudoresListDialog::mostrar(QWidget* contexto, std::shared_ptr<CreditosProvider> creditos,
                                                          std::function<QString()> idNegocio) {
    QWidget* ventana = contexto != nullptr ? contexto->window() : nullptr;
    auto* dialogo = new AdminDeudoresListDialog(std::move(creditos), std::move(idNegocio), ventana);
    // The dialog deletes itself on closing, so the returned pointer must not be used after that.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Leaves 32 pixels of the parent window free in each direction, within fixed limits. A 500 x
    // 700 window gives 468 x 668, opened as 468 x 620; a window 300 wide gives 268, raised to 320.
    const QSize disponible = ventana != nullptr ? ventana->size() - QSize(32, 32) : QSize(kAnchoMaximo, kAltoMaximo);
    dialogo->resize(std::min(kAnchoMaximo, std::max(320, disponible.width())),
                    std::min(kAltoMaximo, std::max(360, disponible.height())));
    dialogo->open();
    return dialogo;
}

void AdminDeudoresListDialog::refrescar() {
    if (!_creditos) {
        return;
    }
    _resumen->setText(QString::number(_creditos->totalClientesDeudores()) + QStringLiteral(" deudores · ") +
                      core::formatMoney(_creditos->totalCarteraClientes()) + QStringLiteral(" por cobrar"));
    // The holder's order decides the highlight, not the last click, so an order kept from an
    // earlier opening is marked too.
    for (const auto& [chip, clave] : _chips) {
        theme::aplicarEstilo(chip, _creditos->orden() == clave ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
    }
    // The field follows the holder only where they differ (the holder's search is cleared on opening).
    if (_busqueda->text() != _creditos->searchQuery()) {
        // Without the blocker, setText would send the text back to the holder as a new search.
        // Writing only on a difference also keeps the cursor in place while the user types.
        const QSignalBlocker bloqueo(_busqueda);
        _busqueda->setText(_creditos->searchQuery());
    }
    _limpiar->setVisible(!_busqueda->text().isEmpty());
    _recarga->setCurrentIndex(_recargando ? 1 : 0);
    _botonRecargar->setEnabled(!_recargando);

    const QModelIndex actual = _lista->currentIndex();
    const auto* antes = actual.isValid() ? _modelo->cuenta(actual.row()) : nullptr;
    // The key is copied before setCuentas replaces the rows, because the pointer refers to the
    // model's old contents and row numbers change with sorting and filtering.
    const QString claveAntes = antes != nullptr ? antes->claveCuenta : QString();
    _modelo->setCuentas(_creditos->clientesFiltrados());
    // Either the holder's own loading or this dialog's reload hides the list; the selection is
    // left for a later refresh to restore.
    if (_creditos->isLoading() || _recargando) {
        _cuerpo->setCurrentIndex(0);
        return;
    }
    if (_modelo->rowCount() == 0) {
        _cuerpo->setCurrentIndex(2);
        return;
    }
    _cuerpo->setCurrentIndex(1);
    // Finds the earlier account in its new place: if it moved from row 4 to row 1, row 1 becomes
    // current. With no earlier key, or an account that is filtered out, row 0 is taken, so Enter
    // after a search picks the first match.
    int fila = 0;
    for (int i = 0; i < _modelo->rowCount() && !claveAntes.isEmpty(); ++i) {
        if (_modelo->cuenta(i)->claveCuenta == claveAntes) {
            fila = i;
            break;
        }
    }
    _lista->setCurrentIndex(_modelo->index(fila));
}

void AdminDeudoresListDialog::recargarCartera() {
    if (_recargando) {
        return;
    }
    // Raised before the load starts so the spinner shows at once and further clicks return early.
    // It stays up through any changed notices until the future ends.
    _recargando = true;
    refrescar();
    const QString id = _idNegocio ? _idNegocio() : QString();
    if (id.isEmpty() || !_creditos) {
        // Nothing was started, so no callback would come to lower the flag; it is undone here.
        _recargando = false;
        refrescar();
        return;
    }
    // The result is ignored: whatever it holds, the spinner stops and the rows are read again.
    alTerminarFuturo(this, _creditos->cargarCartera(id), [this](const std::optional<QString>&) {
        _recargando = false;
        refrescar();
    });
}

void AdminDeudoresListDialog::elegir(int fila) {
    const auto* cuenta = _modelo->cuenta(fila);
    if (cuenta == nullptr || _elegido) {
        return;
    }
    // Never lowered again, so a dialog accepts one choice in its lifetime.
    _elegido = true;
    // A copy, not the model's pointer: selecting can make the holder emit changed, and refrescar
    // would then replace the rows while the account is still in use.
    const domain::CreditoCliente elegida = *cuenta;
    const QString id = _idNegocio ? _idNegocio() : QString();
    _creditos->seleccionarCliente(elegida, id);
    accept();
}

void AdminDeudoresListDialog::moverSeleccion(int paso) {
    const int filas = _modelo->rowCount();
    if (filas == 0) {
        return;
    }
    // With no current row the start is -1, so Down gives row 0 and Up gives -2, clamped to 0. At
    // the last of 5 rows, Down computes 5 and stays at 4; the selection does not wrap.
    const int actual = _lista->currentIndex().isValid() ? _lista->currentIndex().row() : -1;
    const int nueva = std::clamp(actual + paso, 0, filas - 1);
    _lista->setCurrentIndex(_modelo->index(nueva));
    _lista->scrollTo(_modelo->index(nueva));
}

// Returning true consumes the key. Other keys, such as letters and Escape, continue to their
// normal handling.
bool AdminDeudoresListDialog::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && (objeto == _busqueda || objeto == _lista)) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Down:
            moverSeleccion(1);
            return true;
        case Qt::Key_Up:
            moverSeleccion(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The model can hold rows and a current index while the loading page covers them, so
            // Enter chooses only when the list page is showing.
            if (_lista->currentIndex().isValid() && _cuerpo->currentIndex() == 1) {
                elegir(_lista->currentIndex().row());
            }
            // Consumed even when nothing was chosen, so Enter neither reaches the dialog's default
            // button handling nor makes the list emit activated as well.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace korvel::ui
