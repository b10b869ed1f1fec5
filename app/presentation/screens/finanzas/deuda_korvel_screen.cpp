/*
 * Builds the page that shows what a business owes the platform: a header with a refresh button
 * over a stack that holds a spinner and a scrolled body. Data moves one way: `cargar` reads the
 * state in the background and stores it in `_estado`, then `construir` throws the body away and
 * builds the cards again from it. The callbacks given to the cards come back through a QPointer,
 * so they do nothing once the screen is gone. `_cargando` starts true and falls when the first
 * load ends; later reloads leave the old cards visible until the new state arrives.
 */
#include "app/presentation/screens/finanzas/deuda_korvel_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/finanzas/deuda_korvel_tarjetas.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pildora_texto.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

DeudaKorvelScreen::DeudaKorvelScreen(Servicios servicios, QWidget* parent) : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("DeudaKorvelScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#DeudaKorvelScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Deuda con Korvel"), this);
    _actualizar = accionCabecera(QStringLiteral("actualizarDeuda"), QStringLiteral("Actualizar"), "refresh",
                                 Rol::primario, cabecera);
    connect(_actualizar, &QToolButton::clicked, this, &DeudaKorvelScreen::cargar);
    cabecera->layout()->addWidget(_actualizar);
    col->addWidget(cabecera);
    auto* pila = new QWidget(this);
    _estados = new QStackedLayout(pila);
    _rueda = new QWidget(pila);
    auto* r = new QVBoxLayout(_rueda);
    r->addWidget(new RuedaCarga(theme::color(Rol::primario), 36, _rueda), 0, Qt::AlignCenter);
    // Added first, the spinner is index 0 and what the page shows at the start; the scroll area
    // added below becomes index 1, the number `construir` switches to.
    _estados->addWidget(_rueda);
    _contenido = new QWidget;
    _contenido->setObjectName(QStringLiteral("contenidoDeuda"));
    _cuerpo = new QVBoxLayout(_contenido);
    _cuerpo->setContentsMargins(16, 16, 16, 24);
    auto* area = areaDesplazable(_contenido, QStringLiteral("desplazableDeuda"));
    new TirarParaRecargar(area, [this] { cargar(); });
    _estados->addWidget(area);
    col->addWidget(pila, 1);
    _actualizar->setEnabled(false);
    // Runs from the event loop, after the constructor has returned; the button stays disabled
    // until that first load ends.
    QTimer::singleShot(0, this, &DeudaKorvelScreen::cargar);
}

// Returns before the data is in, except without a business or a backend: then it ends the loading
// state and builds the page at once from what `_estado` holds, its defaults on a first run.
void DeudaKorvelScreen::cargar() {
    const std::optional<QString> id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (!id || id->isEmpty() || !_s.backend) {
        _cargando = false;
        _actualizar->setEnabled(true);
        construir();
        return;
    }
    // The task works on copies of the backend pointer, the id and the last state, so it reads no
    // member of the screen while it runs.
    const auto backend = _s.backend;
    const QString negocio = *id;
    const deuda::Estado previo = _estado;
    enSegundoPlano(
        this, [backend, negocio, previo] { return deuda::cargar(*backend, negocio, previo); },
        [this](const Resultado<deuda::Estado>& r) {
            // A failed read keeps the last good state, yet still goes on to the lines below;
            // otherwise a first load that fails would leave the spinner turning and the button
            // disabled.
            if (r.ok()) {
                _estado = *r.valor;
            }
            _cargando = false;
            _actualizar->setEnabled(true);
            construir();
        });
}

ModalSubirComprobante* DeudaKorvelScreen::abrirModalPago() {
    const std::optional<QString> id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (!id || id->isEmpty()) {
        return nullptr;
    }
    QPointer<DeudaKorvelScreen> yo(this);
    // A negative total is raised to zero: a debt of 320 suggests 320, while -50 suggests 0. The
    // callback reloads the page, and does nothing if the screen has been destroyed by then.
    return ModalSubirComprobante::mostrar(this, ModalSubirComprobante::Cuenta::negocio, *id, _s.comprobante,
                                          std::max(_estado.resumen.deudaTotal, 0.0), [yo] {
                                              if (yo) {
                                                  yo->cargar();
                                              }
                                          });
}

void DeudaKorvelScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the threshold rebuilds: going from 749 to 750 pixels does, from 800 to 900
    // does not. During the first load there are no cards to rearrange, and `construir` reads the
    // width itself when the load ends.
    if (!_cargando && (width() >= kAnchoDosColumnas) != _dosColumnas) {
        construir();
    }
}

void DeudaKorvelScreen::construir() {
    if (_cargando) {
        _estados->setCurrentWidget(_rueda);
        return;
    }
    // Empties the body. Besides plain widgets it can hold the two-column row, a nested layout
    // whose widgets are not deleted along with it, so they are taken out one level down. `takeAt`
    // hands over ownership of the item, hence the explicit deletes.
    while (QLayoutItem* item = _cuerpo->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Destruction waits for the event loop because this may run inside the click of a
            // button that sits in the body: without a business, `cargar` calls here directly.
            // Hiding first keeps the old cards from showing in the meantime.
            w->hide();
            w->deleteLater();
        }
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* hijo = l->takeAt(0)) {
                if (QWidget* w = hijo->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete hijo;
            }
        }
        delete item;
    }
    // Recorded at build time, so `resizeEvent` compares against the arrangement that is really on
    // screen.
    _dosColumnas = width() >= kAnchoDosColumnas;
    QPointer<DeudaKorvelScreen> yo(this);
    const auto alCopiar = [yo](const QString& numero) {
        if (!yo) {
            return;
        }
        if (yo->_s.copiar) {
            yo->_s.copiar(numero);
        }
        Haptics::light();
        SnackBar::show(yo, QStringLiteral("CLABE copiada al portapapeles"), SnackBar::Kind::info, 2000);
    };
    // The remaining debt is read from `_estado` at the click, while the row is the one the clicked
    // button was built with.
    const auto alImprimir = [yo](const core::json::Json& fila) {
        if (yo && yo->_s.imprimir) {
            yo->_s.imprimir(yo, deuda::comprobante(fila, QDateTime::currentDateTime()), yo->_estado.resumen.deudaTotal);
        }
    };
    const auto alVer = [yo](const QString& url) {
        if (yo) {
            yo->verComprobante(url);
        }
    };
    // These layouts start with no parent; in both branches below `setLayout` gives each column to
    // its own widget, which then owns the cards too.
    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(14);
    izquierda->addWidget(mensualidadBonificadaCard(_estado.resumen));
    izquierda->addWidget(deudaResumenCard(_estado.resumen));
    izquierda->addWidget(datosBancariosCard(_estado.banco, alCopiar, [yo] {
        if (yo) {
            yo->abrirModalPago();
        }
    }));
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(10);
    auto* encabezado = new QHBoxLayout;
    encabezado->addWidget(etiquetaFormulario(_dosColumnas ? QStringLiteral("Comprobantes de Pago Registrados")
                                                          : QStringLiteral("Historial de Comprobantes"),
                                             16, core::FontWeight::bold, Rol::textoPrincipal,
                                             QStringLiteral("tituloHistorial")),
                          1);
    // One column leaves this button out; the header's refresh and the pull gesture call the same
    // `cargar`.
    if (_dosColumnas) {
        auto* refrescar = accionCabecera(QStringLiteral("refrescarHistorial"), QStringLiteral("Refrescar"), "refresh",
                                         Rol::primario, nullptr);
        connect(refrescar, &QToolButton::clicked, this, &DeudaKorvelScreen::cargar);
        encabezado->addWidget(refrescar);
    }
    derecha->addLayout(encabezado);
    derecha->addWidget(historialLiquidacionesList(_estado.historial, alVer, alImprimir));
    if (_dosColumnas) {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(18);
        auto* a = new QWidget;
        a->setLayout(izquierda);
        auto* b = new QWidget;
        derecha->addStretch(1);
        b->setLayout(derecha);
        // Width is shared 5 to 6 in favour of the history, and top alignment lets the shorter
        // column keep its own height instead of stretching to match the other.
        fila->addWidget(a, 5, Qt::AlignTop);
        fila->addWidget(b, 6, Qt::AlignTop);
        auto* centro = new QWidget;
        centro->setMaximumWidth(1100);
        centro->setLayout(fila);
        auto* centrado = new QHBoxLayout;
        centrado->addStretch(0);
        centrado->addWidget(centro, 1);
        centrado->addStretch(0);
        _cuerpo->addLayout(centrado);
    } else {
        // One column on a phone: the body's margin is the cards' only one, so they fit its width.
        izquierda->setContentsMargins(0, 0, 0, 0);
        derecha->setContentsMargins(0, 0, 0, 0);
        auto* a = new QWidget;
        a->setLayout(izquierda);
        _cuerpo->addWidget(a);
        auto* b = new QWidget;
        b->setLayout(derecha);
        _cuerpo->addWidget(b);
    }
    _cuerpo->addStretch(1);
    _estados->setCurrentIndex(1);
}

void DeudaKorvelScreen::verComprobante(const QString& url) {
    auto* d = new QDialog(this);
    d->setObjectName(QStringLiteral("verComprobanteDialog"));
    // No member keeps the dialog: it deletes itself on closing. `open` shows it as a modal without
    // blocking, so this method returns while the dialog is still visible.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Comprobante de Pago"));
    d->setMaximumSize(520, 600);
    d->resize(520, 600);
    auto* col = new QVBoxLayout(d);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(
        etiquetaFormulario(QStringLiteral("Comprobante de Pago"), 17, core::FontWeight::bold, Rol::textoPrincipal), 1);
    auto* cerrar =
        accionCabecera(QStringLiteral("cerrarComprobante"), QStringLiteral("Cerrar"), "close", Rol::textoSecundario, d);
    connect(cerrar, &QToolButton::clicked, d, &QDialog::accept);
    cabecera->addWidget(cerrar);
    col->addLayout(cabecera);
    KorvelCachedImage::Options o;
    o.fit = KorvelCachedImage::Fit::contain;
    o.cacheWidth = 900;
    // Supplies the label that stands in for a picture that fails to load, so the dialog explains
    // itself instead of staying blank.
    o.errorBuilder = [](const QString&) -> QWidget* {
        auto* l = etiquetaFormulario(QStringLiteral("No se pudo cargar la imagen del comprobante."), 13,
                                     core::FontWeight::regular, Rol::textoSecundario);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto* imagen = new KorvelCachedImage(url, o, d);
    imagen->setObjectName(QStringLiteral("imagenComprobante"));
    col->addWidget(imagen, 1);
    d->open();
}

} // namespace korvel::ui
