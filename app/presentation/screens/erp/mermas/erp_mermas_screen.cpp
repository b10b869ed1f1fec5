/*
 * Sends taps and typing to the providers and redraws from what they hold. The search text and the
 * reason chip go into the waste provider, and refrescar reads it back to mark the reason chips,
 * the loading state and the rows. The period is the exception: the screen keeps it in _chip, and
 * the constructor and tocarChip mark its chips. Loading passes through sincronizarDatos, which
 * recargar calls. A deletion runs from a card's menu through abrirMenu and confirmarEliminacion to
 * a future whose outcome appears as a snack bar. A provider may be null, so the handlers check
 * before using one.
 */
#include "app/presentation/screens/erp/mermas/erp_mermas_screen.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_mermas_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/screens/erp/mermas/merma_card_delegate.h"
#include "app/presentation/screens/erp/mermas/mermas_kpi_header.h"
#include "app/presentation/screens/erp/mermas/modal_registrar_merma.h"
#include "app/presentation/screens/erp/mermas/motivo_merma_vista.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/filas_chips_consola.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::ErpMotivoMerma;
using theme::Rol;

namespace {

// The position is the chip's meaning: tocarChip switches on the same 0 to 4, and the object names
// "chipPeriodo0" to "chipPeriodo4" follow it. Reordering the labels means reordering the cases
// too.
constexpr std::array<const char16_t*, 5> kChips = {u"Día", u"Semana", u"Mes", u"Año", u"Período"};

// Style sheets match a dynamic property when the widget is polished, so setting "seleccionado"
// alone would leave the old look; unpolish and polish force a new match. An unchanged value is
// skipped, which spares that work on each refresh. A property never set reads as false.
void marcar(QWidget* w, bool seleccionado) {
    if (w->property("seleccionado").toBool() != seleccionado) {
        w->setProperty("seleccionado", seleccionado);
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

// The cast is made on a pointer, so an exception of another type gives null instead of throwing,
// and its what() is then read as UTF-8.
QString textoError(const std::exception& error) {
    const auto* propio = dynamic_cast<const core::KorvelException*>(&error);
    return propio != nullptr ? propio->message() : QString::fromUtf8(error.what());
}

} // namespace

// Widgets join the column in the order they are to appear, from top to bottom. refrescar comes
// last because it marks the reason chips and fills the model, which must exist by then.
ErpMermasScreen::ErpMermasScreen(const MermasServicios& servicios, QWidget* parent)
    : PantallaRegistrosConsola(QStringLiteral("ErpMermasScreen"), 10, 10, parent), _servicios(servicios) {
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the current one is read back and the list rules
    // are appended to it.
    setStyleSheet(styleSheet() + hojaListaConsola(objectName(), QStringLiteral("barraMermas"),
                                                  QStringLiteral("registrarMermaFab"), Rol::peligro,
                                                  Rol::peligroFuerte));

    const BarraListaConsola cabeza = barraListaConsola(QStringLiteral("barraMermas"));
    QWidget* barra = cabeza.barra;
    QHBoxLayout* fila = cabeza.fila;
    _menu = cabeza.menu;
    // This stretch and the one after the title share the spare width, which keeps the title
    // between the menu and reload buttons.
    fila->addStretch(1);
    _titulo = new ErpGroupSelectorTitle(_servicios.erp.get());
    fila->addWidget(_titulo);
    fila->addStretch(1);
    _recargar = botonIconoConsola("refresh", QStringLiteral("recargarMermas"), QStringLiteral("Recargar mermas"), 44);
    ponerRecarga(fila, _recargar, QStringLiteral("cargandoMermas"));
    setBarra(barra);

    QVBoxLayout* ccol = columna();
    // The helper hands back the row inside the scrolling strip through this pointer; the chips go
    // into that row, not into the column.
    QHBoxLayout* filaPeriodos = nullptr;
    ccol->addWidget(filaChipsDesplazable(&filaPeriodos));
    for (int i = 0; i < 5; ++i) {
        auto* b = chipFiltroConsola(QString::fromUtf16(kChips[static_cast<std::size_t>(i)]),
                                    QStringLiteral("chipPeriodo%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { tocarChip(i); });
        filaPeriodos->addWidget(b);
        _chipsPeriodo[static_cast<std::size_t>(i)] = b;
    }
    filaPeriodos->addStretch(1);

    _kpi = new MermasKpiHeader(_servicios.mermas.get());
    ccol->addWidget(_kpi);

    auto* filaBusqueda = new QHBoxLayout;
    filaBusqueda->setContentsMargins(16, 0, 16, 0);
    _busqueda = campoBusquedaConsola(QStringLiteral("buscarMermas"), QStringLiteral("Buscar por producto o notas..."));
    _busqueda->setClearButtonEnabled(true);
    // Runs on each edit, and also when the clear button empties the field. The rows are not
    // filtered here: refrescar takes them already filtered from the provider.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (_servicios.mermas) {
            _servicios.mermas->setBusqueda(texto);
        }
    });
    filaBusqueda->addWidget(_busqueda);
    ccol->addLayout(filaBusqueda);

    QHBoxLayout* filaMotivos = nullptr;
    ccol->addWidget(filaChipsDesplazable(&filaMotivos));
    // Slot 0 stands for no filter, so reason i sits in slot i + 1. The array has 7 slots, which
    // means kMotivosMerma must hold exactly 6 reasons: with fewer, the connecting loop below meets
    // a null chip, and with more, this one writes past the end.
    _chipsMotivo[0] = chipFiltroConsola(QStringLiteral("Todos los motivos"), QStringLiteral("motivoTodos"));
    for (std::size_t i = 0; i < kMotivosMerma.size(); ++i) {
        const ErpMotivoMerma m = kMotivosMerma[i];
        auto* b = chipFiltroConsola(domain::displayText(m), QStringLiteral("motivo_") + domain::toWire(m));
        b->setIcon(iconoMotivo(m).icon(16, domain::color(m)));
        const QColor c = domain::color(m);
        // Gives each reason chip its own colour while selected: the fill at alpha 70 of 255, the
        // border at full strength. The rule depends on the property that marcar sets, so an
        // unselected chip keeps the shared look.
        b->setStyleSheet(QStringLiteral("QPushButton[seleccionado=\"true\"] { background: %1; border-color: %2; }")
                             .arg(core::cssColor(QColor(c.red(), c.green(), c.blue(), 70)), core::cssColor(c)));
        _chipsMotivo[i + 1] = b;
    }
    for (int i = 0; i < 7; ++i) {
        connect(_chipsMotivo[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { tocarMotivo(i); });
        filaMotivos->addWidget(_chipsMotivo[static_cast<std::size_t>(i)]);
    }
    filaMotivos->addStretch(1);

    ponerRegistros(QStringLiteral("listaMermas"));
    connect(_delegado, &MermaCardDelegate::menuPedido, this, &ErpMermasScreen::abrirMenu);
    setPaginaCargando(theme::color(Rol::primarioClaro), 32);
    VacioConsola vacio;
    vacio.icono = "inventory_2";
    vacio.texto = QStringLiteral("No hay pérdidas por merma registradas");
    vacio.nombreTexto = QStringLiteral("mermasVacio");
    setPagina(Estado::vacio, paginaVaciaConsola(vacio, &_vacio));

    _registrar =
        ponerBotonConTexto(QStringLiteral("registrarMermaFab"), QStringLiteral("Registrar Merma"),
                           "remove_shopping_cart", 20, [this] { ModalRegistrarMerma::show(this, _servicios); });

    seguir(_servicios.mermas.get(), &ErpMermasScreen::refrescar);
    // refrescar does not touch the period chips, so the initial one, index 2 ("Mes"), is marked
    // here.
    for (int i = 0; i < 5; ++i) {
        marcar(_chipsPeriodo[static_cast<std::size_t>(i)], i == _chip);
    }
    refrescar();
}

// Without a provider or a non-empty active business id this returns quietly and the shown rows
// stay as they are. A missing ErpProvider does not stop the load; it goes out with no group.
void ErpMermasScreen::sincronizarDatos() {
    const auto idNegocio = _servicios.perfil ? _servicios.perfil->idNegocioActivo() : std::nullopt;
    if (!idNegocio || idNegocio->isEmpty() || !_servicios.mermas) {
        return;
    }
    _servicios.mermas->cargarMermas(*idNegocio,
                                    _servicios.erp ? _servicios.erp->estado().idGrupo() : std::optional<QString>());
}

// Rebuilds the view from the provider's state, so it can run at any time and any number of times.
// Without a provider it shows no loading, no filter and an empty list.
void ErpMermasScreen::refrescar() {
    ErpMermasProvider* mermas = _servicios.mermas.get();
    const bool cargando = mermas != nullptr && mermas->isLoading();
    mostrarRecargando(cargando);
    const auto filtro = mermas != nullptr ? mermas->filtroMotivo() : std::nullopt;
    marcar(_chipsMotivo[0], !filtro);
    for (std::size_t i = 0; i < kMotivosMerma.size(); ++i) {
        marcar(_chipsMotivo[i + 1], filtro == kMotivosMerma[i]);
    }
    std::vector<domain::ErpMerma> filtradas =
        mermas != nullptr ? mermas->mermasFiltradas() : std::vector<domain::ErpMerma>();
    // Read before the move on the next line, since a moved-from vector can no longer tell whether
    // there were rows.
    const bool vacia = filtradas.empty();
    _modelo->setFilas(std::move(filtradas));
    mostrarFilas(!vacia, cargando);
}

// An index outside 0 to 4 is ignored. The chip is marked before the provider is checked, so the
// mark moves even when there is no ErpProvider to take the filter.
void ErpMermasScreen::tocarChip(int indice) {
    if (indice < 0 || indice >= 5) {
        return;
    }
    _chip = indice;
    for (int i = 0; i < 5; ++i) {
        marcar(_chipsPeriodo[static_cast<std::size_t>(i)], i == _chip);
    }
    ErpProvider* erp = _servicios.erp.get();
    if (erp == nullptr) {
        return;
    }
    switch (indice) {
    case 0:
        erp->setFiltroPeriodo(ErpPeriodoFiltro::dia);
        break;
    case 1:
        // The filter is set before the picker opens, so the week period is already in force while
        // the user chooses; the month case does the same.
        erp->setFiltroPeriodo(ErpPeriodoFiltro::semana);
        ModalFiltroSemana::show(this, erp);
        break;
    case 2:
        erp->setFiltroPeriodo(ErpPeriodoFiltro::mes);
        ModalFiltroMes::show(this, erp);
        break;
    case 3:
        erp->setFiltroPeriodo(ErpPeriodoFiltro::anio);
        break;
    default:
        // "Período" leaves the filter untouched here and just opens its dialog.
        ModalFiltroPeriodo::show(this, erp);
        break;
    }
}

// Expects 0 to 6, the slots of _chipsMotivo. No chip is marked here; refrescar does that from the
// provider's filter.
void ErpMermasScreen::tocarMotivo(int indice) {
    ErpMermasProvider* mermas = _servicios.mermas.get();
    if (mermas == nullptr) {
        return;
    }
    if (indice == 0) {
        mermas->setFiltroMotivo(std::nullopt);
        return;
    }
    const ErpMotivoMerma motivo = kMotivosMerma[static_cast<std::size_t>(indice - 1)];
    // Tapping the active reason again clears it. For example, chip 3 sets kMotivosMerma[2], and a
    // second tap finds that same filter and sets nullopt, which shows all reasons.
    mermas->setFiltroMotivo(mermas->filtroMotivo() == motivo ? std::nullopt : std::optional(motivo));
}

void ErpMermasScreen::abrirMenu(int fila, const QPoint& global) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuMerma"));
    // Each request creates a new menu owned by the screen; without this attribute closed menus
    // would pile up until the screen is destroyed. It has to live on the heap because popup
    // returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* eliminar = menu->addAction(core::MaterialIcon("delete_forever").icon(18, theme::color(Rol::peligro)),
                                        QStringLiteral("Eliminar merma (revertir)"));
    eliminar->setData(QStringLiteral("eliminar"));
    connect(eliminar, &QAction::triggered, this, [this, fila] { confirmarEliminacion(fila); });
    menu->popup(global);
}

// Looks the row up in the model as it is now and does nothing if there is no such record. The
// deletion itself starts in the callback given to confirmarAccion.
void ErpMermasScreen::confirmarEliminacion(int fila) {
    const domain::ErpMerma* m = _modelo->merma(fila);
    if (m == nullptr || !_servicios.mermas) {
        return;
    }
    // Copied by value because refrescar may replace the model's rows while the dialog is open, and
    // a pointer into them must not be kept that long.
    const domain::ErpMerma merma = *m;
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarMerma");
    c.nombreNo = QStringLiteral("cancelarEliminarMerma");
    c.nombreSi = QStringLiteral("eliminarYRevertir");
    c.titulo = QStringLiteral("¿Eliminar registro de merma?");
    c.texto = QStringLiteral("Se eliminará el registro de pérdida económica (") +
              merma.nombreProducto.value_or(QStringLiteral("producto")) + QStringLiteral("). ");
    // The stock sentence appears just for records that took units from stock. The same flag goes
    // to eliminarMerma, so the promise in the text and the request agree.
    if (merma.descontoStock) {
        c.texto += QStringLiteral("Las ") + core::formatShortestReal(merma.cantidad) +
                   QStringLiteral(" unidades serán devueltas al inventario actual.");
    }
    c.textoSi = QStringLiteral("Eliminar y Revertir");
    c.colorSi = theme::color(Rol::peligro);
    auto mermas = _servicios.mermas;
    // The callback and its continuations can run after the screen is gone. The QPointer turns null
    // in that case and the notice is skipped, while the deletion goes through the captured
    // provider pointer and needs nothing from the screen.
    confirmarAccion(this, c, [yo = QPointer<ErpMermasScreen>(this), mermas, merma] {
        // The provider, not the screen, is the context of both continuations, so they run in its
        // thread and closing the screen does not cancel them.
        mermas->eliminarMerma(merma.idMerma, merma.descontoStock)
            .then(mermas.get(),
                  [yo] {
                      if (yo) {
                          SnackBar::show(yo, QStringLiteral("Registro de merma eliminado y stock actualizado."),
                                         SnackBar::Kind::success, 4000);
                      }
                  })
            .onFailed(mermas.get(), [yo](const std::exception& error) {
                // Handles a failure of the deletion itself and also an exception thrown in the
                // success step above, since it is attached after it.
                if (yo) {
                    SnackBar::show(yo, QStringLiteral("Error al eliminar: ") + textoError(error), SnackBar::Kind::error,
                                   4000);
                }
            });
    });
}

} // namespace korvel::ui::erp
