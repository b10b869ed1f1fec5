#include "app/presentation/screens/erp/pagos_habituales/erp_pagos_habituales_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/screens/erp/pagos_habituales/modal_ejecutar_pago_habitual.h"
#include "app/presentation/screens/erp/pagos_habituales/modal_pago_habitual_form.h"
#include "app/presentation/screens/erp/pagos_habituales/pago_habitual_card_delegate.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_kpi_header.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/filas_chips_consola.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// A chip tinted with its colour while selected (a light fill, a 1.5 border and bold text in the colour).
QString hojaChip(const QColor& color) {
    QColor fondo = color;
    fondo.setAlphaF(0.16);
    return theme::hoja("QPushButton { background: @panelOscuro; color: @textoTenue; border: 1px solid @textoFuerte; "
                       "border-radius: 15px; padding: 0 14px; min-height: 30px; max-height: 30px; }") +
           QStringLiteral("QPushButton[seleccionado=\"true\"] { background: %1; color: %2; border: 1.5px solid %2; "
                          "font-weight: bold; }")
               .arg(core::cssColor(fondo), core::cssColor(color));
}

ConteosPagosHabituales conteosDe(const PagosHabitualesProvider& p) {
    ConteosPagosHabituales c;
    c.total = static_cast<int>(p.pagos().size());
    c.vencidos = p.countVencidos();
    c.porVencer = p.countPorVencer();
    c.alDia = p.countAlDia();
    c.inactivos = p.countInactivos();
    return c;
}

} // namespace

ErpPagosHabitualesScreen::ErpPagosHabitualesScreen(PagosHabitualesServicios servicios, QWidget* parent)
    : PantallaRegistrosConsola(pantallaEntrada(EntradaConsola::pagosHabituales), 12, 10, parent),
      _s(std::move(servicios)) {
    // Loads after its first frame even when a page over it hides it meanwhile.
    setPrimeraCargaOculta(true);
    aplicarHojaConsola(this);
    setStyleSheet(styleSheet() +
                  hojaListaConsola(objectName(), QStringLiteral("barraPagosHabituales"),
                                   QStringLiteral("nuevoPagoHabitual"), Rol::primarioClaro, Rol::info) +
                  theme::hoja("QPushButton#centroPagos { background: transparent; border: none; color: "
                              "@primarioClaro; text-align: left; padding: 0; }"));

    const BarraListaConsola cabeza = barraListaConsola(QStringLiteral("barraPagosHabituales"));
    QWidget* barra = cabeza.barra;
    QHBoxLayout* fila = cabeza.fila;
    fila->setSpacing(8);
    auto* titulo = tituloConsola(QStringLiteral("Pagos Habituales"), 18);
    titulo->setObjectName(QStringLiteral("tituloBarraConsola"));
    _centro = tituloConCentroConsola(fila, titulo, QStringLiteral("centroPagos"), core::FontWeight::semiBold);
    connect(_centro, &QPushButton::clicked, this, &ErpPagosHabitualesScreen::abrirSelectorGrupo);
    _filtrarCentro = botonIconoConsola("filter_list", QStringLiteral("filtrarCentro"),
                                       QStringLiteral("Filtrar Centro de Costos"), 44);
    connect(_filtrarCentro, &QToolButton::clicked, this, &ErpPagosHabitualesScreen::abrirSelectorGrupo);
    fila->addWidget(_filtrarCentro);
    _actualizar = botonIconoConsola("refresh", QStringLiteral("actualizarPagos"), QStringLiteral("Actualizar"), 44);
    connect(_actualizar, &QToolButton::clicked, this, &ErpPagosHabitualesScreen::recargarDatos);
    fila->addWidget(_actualizar);
    setBarra(barra);

    QVBoxLayout* ccol = columna();

    auto* margenKpi = new QHBoxLayout;
    margenKpi->setContentsMargins(16, 0, 16, 0);
    _kpi = new PagosHabitualesKpiHeader(_s.pagos.get());
    margenKpi->addWidget(_kpi);
    ccol->addLayout(margenKpi);

    _busqueda = campoBusquedaConsola(QStringLiteral("buscarPagosHabituales"),
                                     QStringLiteral("Buscar por servicio, categoría o proveedor..."));
    _limpiar = _busqueda->addAction(core::MaterialIcon("close").icon(18, theme::color(Rol::textoTenue)),
                                    QLineEdit::TrailingPosition);
    _limpiar->setObjectName(QStringLiteral("limpiarBusquedaPagos"));
    _limpiar->setVisible(false);
    connect(_limpiar, &QAction::triggered, this, [this] { _busqueda->clear(); });
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _limpiar->setVisible(!texto.isEmpty());
        if (_s.pagos) {
            _s.pagos->setSearchQuery(texto);
        }
    });
    auto* margenBusqueda = new QHBoxLayout;
    margenBusqueda->setContentsMargins(16, 0, 16, 0);
    margenBusqueda->addWidget(_busqueda);
    ccol->addLayout(margenBusqueda);

    const auto tabla = chipsFiltroPagos({});
    std::vector<QString> claves;
    for (std::size_t i = 0; i < tabla.size(); ++i) {
        auto* b = new QPushButton(tabla[i].texto);
        b->setObjectName(QStringLiteral("chip_") + tabla[i].clave);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
        b->setStyleSheet(hojaChip(theme::color(tabla[i].color)));
        _chips[i] = b;
        claves.push_back(tabla[i].clave);
    }
    ponerFilaChips(ccol, _chips, claves, alFiltro(_s.pagos, &PagosHabitualesProvider::setFiltroTipo));

    ponerRegistros(QStringLiteral("listaPagosHabituales"));
    connect(_delegado, &PagoHabitualCardDelegate::menuPedido, this,
            [this](int fila, const QPoint& global) { abrirMenu(fila, global); });
    connect(_delegado, &PagoHabitualCardDelegate::registrarPedido, this, &ErpPagosHabitualesScreen::abrirRegistro);
    setPaginaCargando(theme::color(Rol::primarioClaro), 32);
    VacioConsola vacio;
    vacio.nombre = QStringLiteral("vacioPagosHabituales");
    vacio.icono = "event_repeat";
    vacio.titulo = QStringLiteral("No hay pagos habituales");
    vacio.nombreTexto = QStringLiteral("detalleVacioPagos");
    vacio.margenes = QMargins(32, 24, 32, 24);
    vacio.espacio = 10;
    setPagina(Estado::vacio, paginaVaciaConsola(vacio, &_detalleVacio));

    _nuevo = ponerBotonConTexto(QStringLiteral("nuevoPagoHabitual"), QStringLiteral("Nuevo Pago Habitual"), "add", 20,
                                [this] { ModalPagoHabitualForm::show(this, _s, _s.idNegocio(), std::nullopt); });

    if (_s.pagos) {
        // The field starts empty, so the list must not stay narrowed by a search from an earlier visit; the type
        // filter lives on and its chip shows it.
        _s.pagos->setSearchQuery(QString());
    }
    seguir(_s.pagos.get(), &ErpPagosHabitualesScreen::refrescar);
    // The setter tells only of a real change, so following the ledger's group never loops.
    seguir(_s.erp.get(), &ErpPagosHabitualesScreen::seguirGrupo);
    seguirGrupo();
    refrescar();
}

void ErpPagosHabitualesScreen::recargarDatos() {
    const QString idNegocio = _s.idNegocio();
    if (idNegocio.isEmpty()) {
        return;
    }
    if (_s.pagos) {
        (void)_s.pagos->cargarPagos(idNegocio);
    }
    if (_s.erp) {
        (void)_s.erp->cargarDatos(idNegocio, true);
    }
    if (_s.proveedores) {
        _s.proveedores->startEscuchaProveedores(idNegocio);
    }
}

void ErpPagosHabitualesScreen::seguirGrupo() {
    _centro->setText(QStringLiteral("Centro: ") +
                     (_s.erp ? _s.erp->estado().nombreGrupoActivo() : QStringLiteral("Total")));
    if (_s.pagos && _s.erp) {
        _s.pagos->setFiltroGrupo(_s.erp->estado().idGrupo());
    }
}

void ErpPagosHabitualesScreen::refrescar() {
    ++_reconstrucciones;
    const PagosHabitualesProvider* pagos = _s.pagos.get();
    const auto tabla = chipsFiltroPagos(pagos != nullptr ? conteosDe(*pagos) : ConteosPagosHabituales{});
    const QString filtro = pagos != nullptr ? pagos->filtroTipo() : QStringLiteral("todos");
    for (std::size_t i = 0; i < tabla.size(); ++i) {
        _chips[i]->setText(tabla[i].texto);
        _chips[i]->setVisible(tabla[i].visible);
    }
    marcarChips(_chips, filtro);
    std::vector<domain::PagoHabitual> filtrados =
        pagos != nullptr ? pagos->pagosFiltrados() : std::vector<domain::PagoHabitual>();
    const bool vacia = filtrados.empty();
    _modelo->setFilas(std::move(filtrados));
    const bool conFiltros = !_busqueda->text().isEmpty() || filtro != u"todos";
    _detalleVacio->setText(conFiltros
                               ? QStringLiteral("No se encontraron resultados con los filtros actuales.")
                               : QStringLiteral("Registra tus gastos fijos (renta, CFE, internet, software) para "
                                                "prever tus desembolsos periódicos."));
    mostrarFilas(!vacia, pagos != nullptr && pagos->isLoading() && pagos->pagos().empty());
}

QRect ErpPagosHabitualesScreen::rectTarjeta(int fila) const {
    return lista()->visualRect(_modelo->index(fila));
}

void ErpPagosHabitualesScreen::abrirSelectorGrupo() {
    if (!_s.erp) {
        return;
    }
    ModalSelectorGrupo::show(this, _s.erp.get(), [yo = QPointer<ErpPagosHabitualesScreen>(this)] {
        if (yo) {
            navegarConsola(yo, EntradaConsola::cuentas);
        }
    });
}

void ErpPagosHabitualesScreen::abrirRegistro(int fila) {
    if (const domain::PagoHabitual* p = _modelo->pago(fila)) {
        ModalEjecutarPagoHabitual::show(this, _s, *p);
    }
}

QMenu* ErpPagosHabitualesScreen::abrirMenu(int fila, const QPoint& global) {
    const domain::PagoHabitual* p = _modelo->pago(fila);
    if (p == nullptr) {
        return nullptr;
    }
    const domain::PagoHabitual pago = *p;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuPagoHabitual"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor claro = theme::color(Rol::textoInverso);
    QAction* registrar =
        menu->addAction(core::MaterialIcon("payments").icon(18, claro), QStringLiteral("Registrar Pago"));
    registrar->setObjectName(QStringLiteral("registrarPago"));
    connect(registrar, &QAction::triggered, this, [this, pago] { ModalEjecutarPagoHabitual::show(this, _s, pago); });
    QAction* editar = menu->addAction(core::MaterialIcon("edit").icon(18, claro), QStringLiteral("Editar Plantilla"));
    editar->setObjectName(QStringLiteral("editarPlantilla"));
    connect(editar, &QAction::triggered, this,
            [this, pago] { ModalPagoHabitualForm::show(this, _s, pago.idNegocio, pago); });
    QAction* pausa = menu->addAction(
        (pago.activo ? core::MaterialIcon("pause_circle") : core::MaterialIcon("play_circle")).icon(18, claro),
        pago.activo ? QStringLiteral("Pausar") : QStringLiteral("Reactivar"));
    pausa->setObjectName(QStringLiteral("alternarActivo"));
    connect(pausa, &QAction::triggered, this, [pagos = _s.pagos, pago] {
        if (pagos) {
            // Its failure is logged by the holder; the card shows what was stored.
            (void)pagos->toggleActivo(pago);
        }
    });
    menu->addSeparator();
    QAction* eliminar =
        menu->addAction(core::MaterialIcon("delete").icon(18, theme::color(Rol::peligro)), QStringLiteral("Eliminar"));
    eliminar->setObjectName(QStringLiteral("eliminarPlantilla"));
    connect(eliminar, &QAction::triggered, this, [this, fila] { confirmarEliminar(fila); });
    menu->popup(global);
    return menu;
}

void ErpPagosHabitualesScreen::confirmarEliminar(int fila) {
    const domain::PagoHabitual* p = _modelo->pago(fila);
    if (p == nullptr || !_s.pagos) {
        return;
    }
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarPago");
    c.nombreNo = QStringLiteral("cancelarEliminarPago");
    c.nombreSi = QStringLiteral("eliminarPago");
    c.titulo = QStringLiteral("Eliminar Pago Habitual");
    c.texto = textoConfirmarEliminarPago(p->nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    confirmarAccion(this, c, [pagos = _s.pagos, id = p->idPagoHabitual, negocio = p->idNegocio] {
        (void)pagos->eliminarPagoHabitual(id, negocio);
    });
}

} // namespace korvel::ui::erp
