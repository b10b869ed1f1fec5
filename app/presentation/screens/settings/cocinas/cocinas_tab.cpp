/*
 * Lists the kitchen stations as cards and warns about products that no kitchen covers. reconstruir
 * reads the providers and computes the pending products once, then shares that list between the
 * warning and the cards. From either place the products can be activated at a station, which ends
 * in asignarProductosACocina and an update through _s.printers. Creating and editing go through
 * CocinaFormSheet, and a card can also pin this device as the station's KDS or open it. Card
 * actions run later than the rebuild, so they keep their own copies of the station.
 */
#include "app/presentation/screens/settings/cocinas/cocinas_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/services/cobertura_cocina_helper.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/cocinas/cocina_form_sheet.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/screens/settings/widgets/reglas_despacho_cocina_card.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::Producto;
using theme::Rol;

namespace {

// The variation selector after the printer symbol asks for its colour emoji form; the trailing
// space separates it from the printer names.
const QString kSimboloImpresora = QStringLiteral("\U0001F5A8\uFE0F ");

// Filled by position, so the order here must match the fields of TabEstaciones::Textos. Swapping
// two strings would still compile and put the wrong text or object name on a widget.
constexpr TabEstaciones::Textos kTextos{
    "CocinasTab",
    "cocinasContenido",
    "Cocina",
    "ESTACIONES DE COCINA KDS",
    "Recargar cocinas",
    "recargarCocinas",
    "Nueva Cocina",
    "nuevaCocina",
    "sinCocinas",
    "soup_kitchen",
    48,
    "No hay cocinas configuradas",
    "Crea cocinas (ej: \"Cocina Caliente\", \"Barra\") con su impresora y filtro KDS. Así, varios cocineros pueden "
    "asignarse a la misma cocina e imprimir una sola comanda.",
    "Crear Primera Cocina",
    "crearPrimeraCocina"};

} // namespace

// The base takes over the services, so the body reads them from _s and not from the moved-from
// parameter. The base receives plain pointers to the providers, and any of them may be null.
CocinasTab::CocinasTab(ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent)
    : TabEstaciones(kTextos, EstacionDispositivoBanner::kPistaCocinas, std::move(servicios), std::move(refrescar),
                    parent) {
    ponerFila(new ReglasDespachoCocinaCard(_s.printers.get(), this));
    ponerLista(_s.printers.get(), _s.empleados.get(), _s.catalogo.get(), _s.modulos.get());
}

// Works out which products reach no kitchen under the current rules. Without a catalogue or a
// printers holder the answer is an empty list, which also hides the warning and the activation
// buttons. Missing modules leave their two rules at the defaults of ReglasCobertura, and missing
// employees count as an empty list.
std::vector<Producto> CocinasTab::pendientes() const {
    if (!_s.catalogo || !_s.printers) {
        return {};
    }
    domain::ReglasCobertura r;
    r.modoCocinaGeneral = _s.printers->modoCocinaGeneral();
    r.hayImpresorasGeneralesActivas = !_s.printers->impresorasActivasCocinaGeneralSucursal().empty();
    if (_s.modulos) {
        r.permiteImprimirComandas = _s.modulos->configuracion().permiteImprimirComandas();
        r.permiteKdsDigital = _s.modulos->configuracion().permiteKdsDigital();
    }
    return domain::CoberturaCocinaHelper::obtenerProductosSinCocina(
        _s.printers->cocinas(), _s.empleados ? _s.empleados->empleados() : std::vector<domain::Empleado>(), r,
        _s.catalogo->productos());
}

// Adds the widgets from top to bottom: the warning if products are pending, the header, then
// either the empty state or one card per station. The stations are copied into a local list, and
// that list lives only until this method returns.
void CocinasTab::reconstruir() {
    auto* padre = padreLista();
    const auto cocinas = _s.printers ? _s.printers->cocinas() : std::vector<EstacionCocina>();
    const auto sin = pendientes();
    // Only picks the wording of the warning: with 3 pending products it reads "3 platillos no se
    // están imprimiendo" when tickets may be printed, otherwise "3 platillos sin estación KDS
    // asignada". Missing modules give the second form.
    const bool imprime = _s.modulos && _s.modulos->configuracion().permiteImprimirComandas();
    if (!sin.empty()) {
        auto* aviso = new QWidget(padre);
        aviso->setObjectName(QStringLiteral("avisoPendientes"));
        theme::aplicarEstilo(aviso, theme::Estilo::avisoAdvertencia);
        auto* h = new QHBoxLayout(aviso);
        auto* textos = new QVBoxLayout;
        auto* titulo =
            new QLabel(QString::number(sin.size()) + (imprime ? QStringLiteral(" platillos no se están imprimiendo")
                                                              : QStringLiteral(" platillos sin estación KDS asignada")),
                       aviso);
        titulo->setObjectName(QStringLiteral("avisoPendientesTitulo"));
        titulo->setStyleSheet(theme::hoja("font-weight: bold; color: @avisoProfundo;"));
        textos->addWidget(titulo);
        auto* linea = new QLabel(
            imprime ? QStringLiteral("Hay productos sin comanda asignada. Actívalos en su estación de cocina.")
                    : QStringLiteral("Hay productos sin estación asignada. Actívalos en su cocina KDS."),
            aviso);
        linea->setWordWrap(true);
        linea->setStyleSheet(theme::hoja("font-size: 12px; color: @avisoTexto;"));
        textos->addWidget(linea);
        h->addLayout(textos, 1);
        auto* activar = new QPushButton(QStringLiteral("Activar"), aviso);
        activar->setObjectName(QStringLiteral("activarPendientes"));
        theme::aplicarEstilo(activar, theme::Estilo::botonPrimario);
        connect(activar, &QPushButton::clicked, this, &CocinasTab::activarProductosPendientes);
        h->addWidget(activar);
        lista()->addWidget(aviso);
    }
    lista()->addWidget(cabecera(padre));
    if (cocinas.empty()) {
        lista()->addWidget(vacio(padre));
        return;
    }
    for (const EstacionCocina& cocina : cocinas) {
        lista()->addWidget(tarjeta(cocina, sin));
    }
}

// Builds one station's card; `sin` is the pending list that reconstruir computed for the whole
// tab, not for this station. It uses _s.printers without a check, which holds because reconstruir
// has no stations to pass when there is no holder.
QWidget* CocinasTab::tarjeta(const EstacionCocina& cocina, const std::vector<Producto>& sin) {
    const auto pin = _s.printers->localCocina();
    // The device counts as this station's KDS only when its KDS mode is on, a station is pinned
    // and the ids match. A leftover pin with the mode off does not mark the card.
    const bool aqui = _s.printers->esModoKdsDispositivo() && pin && pin->id == cocina.id;
    // `cocina` refers to an element of the caller's local list. The callbacks copy it because they
    // run after that list is gone, while the `impresoras` pointer is good only for the length of
    // this call.
    const auto [t, col] = tarjetaEstacion(
        {.id = cocina.id,
         .aqui = aqui,
         .icono = iconoEstacion(cocina.activa ? core::MaterialIcon("soup_kitchen") : core::MaterialIcon("no_meals"),
                                cocina.activa ? Rol::primario : Rol::textoTenue),
         .titulo = cocina.nombre,
         .lineaImpresoras = lineaImpresorasEstacion(cocina, QStringLiteral("📱 KDS Digital Exclusivo (Sin papel)")),
         .acciones = {.nombre = QStringLiteral("cocina"),
                      .acento = Rol::primarioClaro,
                      .activa = cocina.activa,
                      .alCambiar = [this, cocina](bool v) { (void)_s.printers->toggleCocinaActiva(cocina, v, this); },
                      .editar = [this, cocina] { abrirFormulario(cocina); },
                      .eliminar = [this, cocina] { confirmarEliminar(cocina); }},
         .insigniaAqui = QStringLiteral("KDS EN ESTE EQUIPO"),
         .nombreInsigniaAqui = QStringLiteral("insigniaKdsAqui"),
         .impresoras = &cocina,
         .alEncenderImpresora = [this, cocina](const QString& id, bool on) {
             (void)_s.printers->toggleImpresoraEnCocina(cocina, id, on, this);
         }});
    // The counts are those of the stored picks: 12 products and 2 categories read "Filtro: 12
    // productos / 2 categorías". They are not the number of products the station ends up
    // preparing.
    col->addWidget(lineaTarjeta(cocina.todoElMenu ? QStringLiteral("Prepara todo el menú del negocio")
                                                  : QStringLiteral("Filtro: %1 productos / %2 categorías")
                                                        .arg(cocina.productos.size())
                                                        .arg(cocina.categorias.size()),
                                QStringLiteral("lineaFiltro"), t, "font-size: 12px; color: @textoMedio;", false));
    const QStringList cocineros = asignados(&domain::Empleado::idCocinaAsignada, cocina.id);
    auto* filaCocineros = new QHBoxLayout;
    // Assigned cooks come first. Without cooks, a station that prints is told it needs none, and
    // one without a printer is told that a tablet can be linked.
    auto* lineaCocineros = new QLabel(
        !cocineros.isEmpty()    ? QStringLiteral("Cocineros KDS: ") + cocineros.join(QStringLiteral(", "))
        : cocina.tieneImpresora ? QStringLiteral("Impresión automática activa (no requiere usuarios cocineros)")
                                : QStringLiteral("Sin cocineros KDS asignados (puedes vincular una tablet aquí)"),
        t);
    lineaCocineros->setObjectName(QStringLiteral("lineaCocineros"));
    lineaCocineros->setWordWrap(true);
    lineaCocineros->setStyleSheet(!cocineros.isEmpty()
                                      ? theme::hoja("font-size: 12px; font-weight: 600; color: @indigo;")
                                      : theme::hoja("font-size: 12px; color: @textoApagado;"));
    filaCocineros->addWidget(lineaCocineros, 1);
    auto* kds = botonEsteEquipo(aqui ? QStringLiteral("Abrir KDS") : QStringLiteral("Usar como KDS aquí"),
                                aqui ? QStringLiteral("abrirKds") : QStringLiteral("usarComoKds"), Rol::primario, t);
    if (aqui) {
        kds->setStyleSheet(theme::hoja("QPushButton { background: @exitoFuerte; color: @textoInverso; border: none; "
                                       "border-radius: 10px; padding: 8px 14px; font-weight: bold; }"));
    }
    // `aqui` is captured by value, so the click does what the button's label said when the card
    // was built.
    connect(kds, &QPushButton::clicked, this, [this, cocina, aqui] {
        if (aqui) {
            abrirKds();
        } else {
            usarComoKds(cocina);
        }
    });
    filaCocineros->addWidget(kds);
    col->addLayout(filaCocineros);
    // A station that takes the whole menu gets no button, because adding products to its list
    // would change nothing there.
    if (!sin.empty() && !cocina.todoElMenu) {
        auto* activar = new QPushButton(QStringLiteral("Activar %1 pendientes aquí").arg(sin.size()), t);
        activar->setObjectName(QStringLiteral("activarPendientesAqui"));
        activar->setStyleSheet(
            theme::hoja("QPushButton { background: @avisoSuave; color: @avisoProfundo; border: 1px solid "
                        "@avisoBorde; border-radius: 10px; padding: 6px 12px; font-weight: bold; }"));
        connect(activar, &QPushButton::clicked, this,
                [this, cocina, sin] { (void)asignarProductosACocina(cocina, sin); });
        col->addWidget(activar, 0, Qt::AlignRight);
    }
    return t;
}

// Adds the pending products to a station's own list and switches the station on, even if it was
// off. For a station with the whole menu only the switch changes. The returned future finishes
// when the update ends, with or without an error; the error itself is shown to the user and not
// passed on.
QFuture<void> CocinasTab::asignarProductosACocina(const EstacionCocina& cocina, const std::vector<Producto>& sin) {
    EstacionCocina::Cambios cambios;
    cambios.activa = true;
    if (!cocina.todoElMenu) {
        // A product list decides alone: a station that prepared whole categories keeps their products.
        QStringList productos = cocina.productos;
        // Runs only while the station picks by category alone. Example: its one category holds A
        // and B, and C is pending. Saving just C would drop A and B, so the list first becomes A,
        // B and then A, B, C. A list that already has products is extended as it is.
        if (productos.isEmpty() && !cocina.categorias.isEmpty()) {
            productos =
                cocina_filtro::productosQueToma(catalogoFiltroCocina(_s, cocina.id), cocina.categorias, {}, false);
        }
        for (const Producto& p : sin) {
            // Keeps each id once when a pending product is already in the list.
            if (!productos.contains(p.id)) {
                productos << p.id;
            }
        }
        cambios.productos = productos;
    }
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    // The update can outlast the tab, so the callback goes through a guarded pointer. The promise
    // is shared because the callback must hold it after this method has returned.
    QPointer<CocinasTab> yo(this);
    const auto cuenta = sin.size();
    alTerminarFuturo(
        _s.printers.get(), _s.printers->updateCocina(cocina.copyWith(cambios), this),
        [yo, cocina, cuenta, promesa](const std::optional<QString>& error) {
            // An empty `error` means success. The count shown is the size of the pending list, so
            // products that were already in the station's list are included. The promise finishes
            // outside this check, so the future also ends when the tab is gone.
            if (yo) {
                if (!error) {
                    SnackBar::show(yo,
                                   QStringLiteral("¡%1 productos activados en \"%2\"!").arg(cuenta).arg(cocina.nombre),
                                   SnackBar::Kind::success);
                } else {
                    SnackBar::show(yo, QStringLiteral("Error al activar productos: ") + *error, SnackBar::Kind::error);
                }
            }
            promesa->finish();
        });
    return salida;
}

// Recomputes the pending products on the click and chooses by the number of stations: none opens
// the form for a new one, a single one takes the products at once, and several open a sheet to
// pick from.
void CocinasTab::activarProductosPendientes() {
    const auto cocinas = _s.printers->cocinas();
    const auto sin = pendientes();
    if (cocinas.empty()) {
        abrirFormulario(std::nullopt);
        return;
    }
    if (cocinas.size() == 1) {
        (void)asignarProductosACocina(cocinas.front(), sin);
        return;
    }
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("elegirCocinaPendientes"));
    auto* col = new QVBoxLayout(hoja);
    col->setContentsMargins(16, 8, 16, 16);
    // This local hides the method cabecera() that reconstruir calls, so inside this method the
    // name means the sheet's title row.
    auto* cabecera = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Activar productos en Cocina"), hoja);
    titulo->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    cabecera->addWidget(titulo, 1);
    auto* cerrar =
        botonIconoEstacion("close", Rol::textoApagado, QStringLiteral("Cerrar"), QStringLiteral("cerrarHoja"), hoja);
    connect(cerrar, &QToolButton::clicked, hoja, [hoja] {
        if (auto* s = BottomSheet::of(hoja)) {
            s->finish();
        }
    });
    cabecera->addWidget(cerrar);
    col->addLayout(cabecera);
    auto* texto = new QLabel(QStringLiteral("Selecciona la estación de cocina donde se imprimirán los %1 productos "
                                            "pendientes:")
                                 .arg(sin.size()),
                             hoja);
    texto->setWordWrap(true);
    col->addWidget(texto);
    // Uses an index and not a range loop because the position is what the sheet returns as its
    // result.
    for (int i = 0; i < static_cast<int>(cocinas.size()); ++i) {
        const EstacionCocina& c = cocinas[static_cast<std::size_t>(i)];
        QStringList nombres;
        for (const PrinterConfig& p : c.impresoras) {
            nombres << p.name;
        }
        auto* fila = new QPushButton(hoja);
        fila->setObjectName(QStringLiteral("elegirCocina_") + c.id);
        theme::aplicarEstilo(fila, theme::Estilo::filaLista);
        auto* f = new QVBoxLayout(fila);
        auto* n = new QLabel(c.nombre, fila);
        n->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
        f->addWidget(n);
        // Printer names appear only when printing is on and the list is not empty. A station with
        // printers listed but printing off is shown as a digital KDS.
        auto* d = new QLabel(c.tieneImpresora && !c.impresoras.empty()
                                 ? kSimboloImpresora + nombres.join(QStringLiteral(", "))
                                 : QStringLiteral("📱 KDS Digital"),
                             fila);
        d->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
        f->addWidget(d);
        // Lets clicks on the two labels fall through to the button under them, so the whole row
        // responds.
        n->setAttribute(Qt::WA_TransparentForMouseEvents);
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        // QPushButton sizes itself from its own text and icon, which are empty here, and not from
        // the labels in its layout. Without a minimum height the two lines could be squeezed.
        fila->setMinimumHeight(56);
        connect(fila, &QPushButton::clicked, hoja, [hoja, i] {
            if (auto* s = BottomSheet::of(hoja)) {
                s->finish(i);
            }
        });
        col->addWidget(fila);
    }
    QPointer<CocinasTab> yo(this);
    // The callback holds the same copy of the stations that the rows were built from, so an index
    // still points at the chosen one if the holder's list changes meanwhile. The test is isValid
    // because row 0 is a real choice; an invalid result assigns nothing.
    BottomSheet::show(this, hoja, [yo, cocinas, sin](const QVariant& r) {
        if (yo && r.isValid()) {
            (void)yo->asignarProductosACocina(cocinas[static_cast<std::size_t>(r.toInt())], sin);
        }
    });
}

// Without a station the form starts blank and creates one; with a station it edits that one.
void CocinasTab::abrirFormulario(const std::optional<EstacionCocina>& cocina) {
    CocinaFormSheet::show(this, _s, cocina);
}

void CocinasTab::nuevaEstacion() {
    abrirFormulario(std::nullopt);
}

// The action captures just the id, by copy, because it runs after the user confirms, when the card
// and its station may have been rebuilt.
void CocinasTab::confirmarEliminar(const EstacionCocina& cocina) {
    eliminarTrasConfirmar(QStringLiteral("¿Deseas eliminar la cocina \"%1\"? Los cocineros asignados pasarán a operar "
                                         "sin estación fija.")
                              .arg(cocina.nombre),
                          QStringLiteral("Cocina \"%1\" eliminada.").arg(cocina.nombre),
                          [this, id = cocina.id] { return _s.printers->removeCocina(id); });
}

// Pins this device to the station before navigating, so the move to the KDS is tried with the new
// pin in place. The message is shown first because going back to the root can take this tab off
// the screen.
void CocinasTab::usarComoKds(const EstacionCocina& cocina) {
    _s.printers->setLocalCocina(cocina.id);
    SnackBar::show(this, QStringLiteral("Este equipo ahora opera como KDS de \"%1\".").arg(cocina.nombre),
                   SnackBar::Kind::success);
    // When the tablet layout does not open the KDS itself, the settings pages are closed to return
    // to the root page. Outside a page stack nothing moves.
    if (!TabletLayout::abrirKdsSiAplica(this)) {
        if (auto* pila = PageStack::of(this)) {
            pila->popToRoot();
        }
    }
}

// Tries the tablet layout first, then the page stack, and does nothing when neither is there.
void CocinasTab::abrirKds() {
    if (TabletLayout::abrirKdsSiAplica(this)) {
        return;
    }
    auto* pila = PageStack::of(this);
    if (pila == nullptr) {
        return;
    }
    // The mode is read again because it may have changed since the card was built. In KDS mode the
    // root page is the target; otherwise the KDS page is pushed on top, if a factory for it was
    // supplied. The lambda keeps its own copy of that factory.
    if (_s.printers->esModoKdsDispositivo()) {
        pila->popToRoot();
    } else if (_s.pantallaKds) {
        pila->push([f = _s.pantallaKds] { return f(); });
    }
}

} // namespace korvel::ui
