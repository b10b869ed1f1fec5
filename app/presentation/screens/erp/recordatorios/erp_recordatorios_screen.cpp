#include "app/presentation/screens/erp/recordatorios/erp_recordatorios_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/screens/erp/recordatorios/modal_posponer_recordatorio.h"
#include "app/presentation/screens/erp/recordatorios/modal_recordatorio_form.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_card_delegate.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"
#include "app/presentation/screens/erp/recordatorios/recordatorios_kpi_header.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/filas_chips_consola.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace korvel::ui::erp {

using theme::Rol;

ErpRecordatoriosScreen::ErpRecordatoriosScreen(RecordatoriosServicios servicios, QWidget* parent)
    : PantallaRegistrosConsola(QStringLiteral("ErpRecordatoriosScreen"), 12, 10, parent), _s(std::move(servicios)) {
    aplicarHojaConsola(this);
    setStyleSheet(styleSheet() +
                  hojaListaConsola(objectName(), QStringLiteral("barraRecordatorios"),
                                   QStringLiteral("nuevoRecordatorio"), Rol::primarioClaro, Rol::info) +
                  theme::hoja("QPushButton#lineaCentro { background: transparent; border: none; color: @textoTenue; "
                              "padding: 0; text-align: left; }"));

    const BarraListaConsola cabeza = barraListaConsola(QStringLiteral("barraRecordatorios"));
    QWidget* barra = cabeza.barra;
    QHBoxLayout* fila = cabeza.fila;
    _menu = cabeza.menu;
    _centro = tituloConCentroConsola(fila, tituloConsola(QStringLiteral("Recordatorios y Alertas"), 17),
                                     QStringLiteral("lineaCentro"), core::FontWeight::medium);
    _centro->setIcon(core::MaterialIcon("arrow_drop_down").icon(18, theme::color(Rol::textoTenue)));
    // The drop-down mark after the text.
    _centro->setLayoutDirection(Qt::RightToLeft);
    connect(_centro, &QPushButton::clicked, this, [this] {
        if (!_s.erp) {
            return;
        }
        ModalSelectorGrupo::show(this, _s.erp.get(), [yo = QPointer<ErpRecordatoriosScreen>(this)] {
            if (yo) {
                navegarConsola(yo, EntradaConsola::cuentas);
            }
        });
    });
    _recargar = botonIconoConsola("refresh", QStringLiteral("recargarRecordatorios"), QStringLiteral("Recargar"), 44);
    ponerRecarga(fila, _recargar, QStringLiteral("cargandoRecordatorios"));
    setBarra(barra);

    QVBoxLayout* ccol = columna();

    auto* marcoKpi = new QHBoxLayout;
    marcoKpi->setContentsMargins(16, 0, 16, 0);
    _kpi = new RecordatoriosKpiHeader(_s.recordatorios.get());
    marcoKpi->addWidget(_kpi);
    ccol->addLayout(marcoKpi);

    auto* filaBusqueda = new QHBoxLayout;
    filaBusqueda->setContentsMargins(16, 0, 16, 0);
    _busqueda = campoBusquedaConsola(QStringLiteral("buscarRecordatorios"),
                                     QStringLiteral("Buscar por título, proveedor o descripción..."));
    _busqueda->setClearButtonEnabled(true);
    // The holder keeps the last search for the whole run; the page shows it again.
    if (_s.recordatorios) {
        _busqueda->setText(_s.recordatorios->busqueda());
    }
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (_s.recordatorios) {
            _s.recordatorios->setBusqueda(texto);
        }
    });
    filaBusqueda->addWidget(_busqueda);
    ccol->addLayout(filaBusqueda);

    std::vector<QString> estados;
    for (std::size_t i = 0; i < kFiltrosEstado.size(); ++i) {
        estados.push_back(QString::fromLatin1(kFiltrosEstado[i].valor));
        _chipsEstado[i] = chipFiltroConsola(QString(), QStringLiteral("estado_") + estados.back());
    }
    ponerFilaChips(ccol, _chipsEstado, estados, alFiltro(_s.recordatorios, &ErpRecordatoriosProvider::setFiltroEstado));
    std::vector<QString> tipos;
    for (std::size_t i = 0; i < kFiltrosTipo.size(); ++i) {
        tipos.push_back(QString::fromLatin1(kFiltrosTipo[i].valor));
        auto* b =
            chipFiltroConsola(QString::fromUtf16(kFiltrosTipo[i].etiqueta), QStringLiteral("tipo_") + tipos.back());
        if (i > 0) {
            const VistaTipoRecordatorio vista = vistaTipoRecordatorio(tipos.back());
            b->setIcon(vista.icono.icon(16, vista.color));
        }
        _chipsTipo[i] = b;
    }
    ponerFilaChips(ccol, _chipsTipo, tipos, alFiltro(_s.recordatorios, &ErpRecordatoriosProvider::setFiltroTipo));

    ponerRegistros(QStringLiteral("listaRecordatorios"));
    connect(_delegado, &RecordatorioCardDelegate::menuPedido, this, &ErpRecordatoriosScreen::abrirMenu);
    connect(_delegado, &RecordatorioCardDelegate::resolverPedido, this, &ErpRecordatoriosScreen::resolver);
    setPaginaCargando(theme::color(Rol::primarioClaro), 32);
    VacioConsola vacio;
    vacio.nombre = QStringLiteral("recordatoriosVacio");
    vacio.icono = "notifications_off";
    vacio.ladoIcono = 72;
    vacio.colorIcono = Rol::textoFuerte;
    vacio.texto = QStringLiteral("No hay recordatorios que coincidan");
    vacio.tamanoTexto = 15;
    vacio.textoTenue = false;
    vacio.pista = QStringLiteral("Usa el botón \"+ Nuevo Recordatorio\" para programar alertas.");
    setPagina(Estado::vacio, paginaVaciaConsola(vacio));

    _nuevo = ponerBotonConTexto(QStringLiteral("nuevoRecordatorio"), QStringLiteral("Nuevo Recordatorio"), "add", 22,
                                [this] { ModalRecordatorioForm::show(this, _s, idNegocio(), std::nullopt); });

    if (_s.recordatorios) {
        connect(_s.recordatorios.get(), &ErpRecordatoriosProvider::changed, this, &ErpRecordatoriosScreen::refrescar);
    }
    if (_s.erp) {
        connect(_s.erp.get(), &ErpProvider::changed, this, [this] {
            seguirGrupo();
            refrescar();
        });
    }
    if (_s.perfil) {
        connect(_s.perfil.get(), &ProfileProvider::changed, this, &ErpRecordatoriosScreen::refrescar);
    }
    seguirGrupo();
    refrescar();
}

QString ErpRecordatoriosScreen::idNegocio() const {
    const auto id = _s.perfil ? _s.perfil->idNegocioActivo() : std::nullopt;
    return id.value_or(QString());
}

void ErpRecordatoriosScreen::seguirGrupo() {
    // The holder notifies only when the group really changed, so this never feeds back into itself.
    if (_s.recordatorios && _s.erp) {
        _s.recordatorios->setFiltroGrupo(_s.erp->estado().idGrupo());
    }
}

void ErpRecordatoriosScreen::recargarDatos() {
    const QString id = idNegocio();
    if (id.isEmpty()) {
        return;
    }
    if (_s.recordatorios) {
        _s.recordatorios->cargarRecordatorios(id);
    }
    if (_s.erp) {
        _s.erp->cargarDatos(id, true);
    }
    if (_s.proveedores) {
        _s.proveedores->startEscuchaProveedores(id);
    }
}

void ErpRecordatoriosScreen::refrescar() {
    ++_redibujados;
    ErpRecordatoriosProvider* r = _s.recordatorios.get();
    const bool cargando = r != nullptr && r->isLoading();
    mostrarRecargando(cargando);
    _centro->setText(QStringLiteral("Centro: ") +
                     (_s.erp ? _s.erp->estado().nombreGrupoActivo() : QStringLiteral("Total")));
    _kpi->refrescar();
    const std::array<int, 5> cuentas{
        r != nullptr ? r->countPendientes() : 0,  r != nullptr ? r->countAltaPrioridad() : 0,
        r != nullptr ? r->countVenceHoy() : 0,    r != nullptr ? static_cast<int>(r->recordatorios().size()) : 0,
        r != nullptr ? r->countCompletados() : 0,
    };
    const QString estado = r != nullptr ? r->filtroEstado() : QStringLiteral("pendientes");
    for (std::size_t i = 0; i < _chipsEstado.size(); ++i) {
        _chipsEstado[i]->setText(QString::fromUtf16(kFiltrosEstado[i].etiqueta) + QString::number(cuentas[i]) + u')');
    }
    marcarChips(_chipsEstado, estado);
    marcarChips(_chipsTipo, r != nullptr ? r->filtroTipo() : std::nullopt);
    if (r != nullptr && _busqueda->text() != r->busqueda() && !_busqueda->hasFocus()) {
        _busqueda->setText(r->busqueda());
    }
    std::vector<domain::ErpRecordatorio> filtrados =
        r != nullptr ? r->recordatoriosFiltrados() : std::vector<domain::ErpRecordatorio>();
    const bool vacia = filtrados.empty();
    const bool nadaCargado = r == nullptr || r->recordatorios().empty();
    _modelo->setFilas(std::move(filtrados));
    mostrar(cargando && nadaCargado ? Estado::cargando : (vacia ? Estado::vacio : Estado::lista));
}

void ErpRecordatoriosScreen::abrirMenu(int fila, const QPoint& global) {
    const domain::ErpRecordatorio* r = _modelo->fila(fila);
    if (r == nullptr) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuRecordatorio"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto entrada = [&](core::MaterialIcon icono, const QColor& color, const QString& texto,
                             const QString& valor) {
        QAction* a = menu->addAction(icono.icon(18, color), texto);
        a->setData(valor);
        connect(a, &QAction::triggered, this, [this, fila, valor] { accionMenu(fila, valor); });
    };
    if (r->esPendiente()) {
        entrada("snooze", theme::color(Rol::primarioClaro), QStringLiteral("Posponer..."), QStringLiteral("posponer"));
    }
    entrada("edit", theme::color(Rol::textoTenue), QStringLiteral("Editar"), QStringLiteral("editar"));
    // "Eliminar" in red: a menu colours no single entry, so it is a button of its own.
    auto* eliminar = new QWidgetAction(menu);
    eliminar->setData(QStringLiteral("eliminar"));
    auto* boton = new QPushButton(QStringLiteral("Eliminar"));
    boton->setObjectName(QStringLiteral("menuEliminar"));
    boton->setIcon(core::MaterialIcon("delete").icon(18, theme::color(Rol::peligro)));
    boton->setCursor(Qt::PointingHandCursor);
    boton->setStyleSheet(theme::hoja("QPushButton { background: transparent; color: @peligro; border: none; "
                                     "text-align: left; padding: 10px 18px; }"
                                     "QPushButton:hover { background: @peligro(40); }"));
    eliminar->setDefaultWidget(boton);
    connect(boton, &QPushButton::clicked, eliminar, &QAction::trigger);
    connect(eliminar, &QAction::triggered, this, [this, menu, fila] {
        menu->close();
        accionMenu(fila, QStringLiteral("eliminar"));
    });
    menu->addAction(eliminar);
    menu->popup(global);
}

void ErpRecordatoriosScreen::accionMenu(int fila, const QString& accion) {
    const domain::ErpRecordatorio* r = _modelo->fila(fila);
    if (r == nullptr) {
        return;
    }
    const domain::ErpRecordatorio recordatorio = *r;
    if (accion == u"posponer" && recordatorio.esPendiente()) {
        ModalPosponerRecordatorio::show(this, _s, recordatorio.idNegocio, recordatorio);
    } else if (accion == u"editar") {
        ModalRecordatorioForm::show(this, _s, recordatorio.idNegocio, recordatorio);
    } else if (accion == u"eliminar") {
        confirmarEliminar(fila);
    }
}

void ErpRecordatoriosScreen::resolver(int fila) {
    const domain::ErpRecordatorio* r = _modelo->fila(fila);
    if (r == nullptr || !_s.recordatorios) {
        return;
    }
    const QString titulo = r->titulo;
    QPointer<ErpRecordatoriosScreen> yo(this);
    _s.recordatorios->marcarCompletado(r->idRecordatorio, r->idNegocio)
        .then(_s.recordatorios.get(), [yo, titulo](const std::optional<QString>& error) {
            if (!yo) {
                return;
            }
            if (error) {
                SnackBar::show(yo, QStringLiteral("Error al resolver: ") + *error, SnackBar::Kind::error);
            } else {
                SnackBar::show(yo, QStringLiteral("Recordatorio \"") + titulo + QStringLiteral("\" resuelto."),
                               SnackBar::Kind::success);
            }
        });
}

void ErpRecordatoriosScreen::confirmarEliminar(int fila) {
    const domain::ErpRecordatorio* r = _modelo->fila(fila);
    if (r == nullptr || !_s.recordatorios) {
        return;
    }
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarRecordatorio");
    c.nombreNo = QStringLiteral("cancelarEliminarRecordatorio");
    c.nombreSi = QStringLiteral("eliminarRecordatorio");
    c.titulo = QStringLiteral("Eliminar Recordatorio");
    c.texto = QStringLiteral("¿Estás seguro de eliminar el recordatorio \"") + r->titulo + QStringLiteral("\"?");
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    // A failure is only the holder's log line; the card stays.
    confirmarAccion(this, c, [recordatorios = _s.recordatorios, id = r->idRecordatorio, negocio = r->idNegocio] {
        recordatorios->eliminarRecordatorio(id, negocio);
    });
}

} // namespace korvel::ui::erp
