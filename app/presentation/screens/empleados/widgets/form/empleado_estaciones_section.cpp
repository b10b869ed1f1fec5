/*
 * Builds the two parts of the employee form that cover stations, printers, the kiosk table and the
 * catalogue. User actions do not write form values directly: they pass an edit function to
 * `_cambiar`, while `mostrar` redraws from the values it gets and keeps them in `_ultimos`. The
 * provider's `changed` signal redraws from that copy. The kitchen and cash blocks share their
 * helpers and differ through member pointers. Lists are fetched as local copies, so pointers found
 * in them must not outlive the copy. A null provider is drawn as empty lists.
 */
#include "app/presentation/screens/empleados/widgets/form/empleado_estaciones_section.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/empleados/widgets/form/filtro_catalogo_cocina_widget.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::UserRole;

namespace {

// The one slot behind the register function and its getter. It starts empty, and being a local
// static it exists from the first use, whatever the start-up order.
std::function<void(QWidget*, std::optional<EstacionCaja>, AperturasEstacionEmpleado::AlTerminarCaja)>& abridorCaja() {
    static std::function<void(QWidget*, std::optional<EstacionCaja>, AperturasEstacionEmpleado::AlTerminarCaja)> f;
    return f;
}

QLabel* aviso(const QString& texto, const QString& nombre, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    theme::aplicarEstilo(l, theme::Estilo::avisoAdvertencia);
    return l;
}

// Created without text; `mostrar` fills it when a station is chosen.
QLabel* tarjetaInfo(const QString& nombre, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    theme::aplicarEstilo(l, theme::Estilo::avisoInfo);
    return l;
}

QToolButton* botonIcono(core::MaterialIcon icono, const QString& nombre, const QString& tooltip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nombre);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setMinimumSize(44, 44);
    b->setIcon(icono.icon(20, theme::color(theme::Rol::primario)));
    return b;
}

QPushButton* botonCrear(const QString& texto, const QString& nombre, QWidget* parent) {
    auto* b = new QPushButton(core::MaterialIcon("add").icon(18, theme::color(theme::Rol::primario)), texto, parent);
    b->setObjectName(nombre);
    b->setMinimumHeight(40);
    theme::aplicarEstilo(b, theme::Estilo::botonSecundario);
    return b;
}

QComboBox* lista(const QString& nombre, const QString& pista, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nombre);
    // Visible only while the current index is -1. The kitchen list uses that for "nothing chosen";
    // the cash list has a "Libre" row for it instead.
    c->setPlaceholderText(pista);
    c->setMinimumHeight(44);
    theme::aplicarEstilo(c, theme::Estilo::campo);
    return c;
}

// The texts and names of a station block of the form (kitchen, cash register).
struct TextosBloqueEstacion {
    // Fields that begin with `nombre` become Qt object names, those with `ayuda` become tooltips,
    // and `pistaLista` is the list's placeholder. The designated initialisers below must follow
    // this order of declaration.
    QString titulo;
    QString nombreRecargar;
    QString ayudaRecargar;
    QString textoCrear;
    QString nombreCrear;
    QString explicacion;
    QString aviso;
    QString nombreAviso;
    QString nombreLista;
    QString pistaLista;
    QString nombreTarjeta;
    QString nombreEditar;
    QString ayudaEditar;
};

using BloqueEstacion = SelectorEstacionEmpleadoWidget::BloqueEstacion;

// The caption with reload and create, the explanation, the "none yet" notice, the list, and the chosen station's
// card with its edit button.
BloqueEstacion bloqueEstacion(const TextosBloqueEstacion& t, QWidget* padre) {
    // Only handles are returned: the widgets belong to `bloque`, which belongs to `padre`. No
    // signal is connected and nothing is hidden here; `conectarBloque` and `mostrarBloque` do
    // that.
    BloqueEstacion b;
    b.bloque = new QWidget(padre);
    auto* col = new QVBoxLayout(b.bloque);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(etiquetaSeccion(t.titulo, b.bloque), 1);
    b.recargar = botonIcono("refresh", t.nombreRecargar, t.ayudaRecargar, b.bloque);
    cabecera->addWidget(b.recargar);
    b.crear = botonCrear(t.textoCrear, t.nombreCrear, b.bloque);
    cabecera->addWidget(b.crear);
    col->addLayout(cabecera);
    // Made without a parent; adding it to the layout gives it `bloque` as its parent.
    col->addWidget(etiquetaFormulario(t.explicacion, 12, core::FontWeight::regular, theme::Rol::textoSecundario));
    b.aviso = aviso(t.aviso, t.nombreAviso, b.bloque);
    col->addWidget(b.aviso);
    b.lista = lista(t.nombreLista, t.pistaLista, b.bloque);
    col->addWidget(b.lista);
    auto* info = new QHBoxLayout;
    b.info = tarjetaInfo(t.nombreTarjeta, b.bloque);
    info->addWidget(b.info, 1);
    b.editar = botonIcono("edit", t.nombreEditar, t.ayudaEditar, b.bloque);
    info->addWidget(b.editar);
    col->addLayout(info);
    return b;
}

// Answers a pointer into `estaciones`, valid only while that vector lives unchanged, or null when
// there is no id or no station has it. Callers therefore keep the list in a local variable instead
// of passing a temporary.
template <typename Estacion>
const Estacion* buscar(const std::vector<Estacion>& estaciones, const std::optional<QString>& id) {
    if (!id) {
        return nullptr;
    }
    const auto it = std::find_if(estaciones.begin(), estaciones.end(), [&](const Estacion& e) { return e.id == *id; });
    return it == estaciones.end() ? nullptr : &*it;
}

} // namespace

void registrarAbridorCajaForm(
    std::function<void(QWidget*, std::optional<EstacionCaja>, AperturasEstacionEmpleado::AlTerminarCaja)> abrir) {
    // Replaces the earlier opener; passing an empty function clears it.
    abridorCaja() = std::move(abrir);
}

std::function<void(QWidget*, std::optional<EstacionCaja>, AperturasEstacionEmpleado::AlTerminarCaja)>
abridorCajaForm() {
    // A copy, which is empty while nothing is registered, so test it before calling.
    return abridorCaja();
}

// ---- Stations ----

SelectorEstacionEmpleadoWidget::SelectorEstacionEmpleadoWidget(std::shared_ptr<PrintersProvider> printers,
                                                               AperturasEstacionEmpleado aperturas,
                                                               CambioEmpleado cambiar, QWidget* parent)
    : SeccionEmpleadoForm(std::move(cambiar), parent), _printers(std::move(printers)),
      _aperturas(std::move(aperturas)) {
    setObjectName(QStringLiteral("SelectorEstacionEmpleadoWidget"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    _cargando = new QLabel(QStringLiteral("Cargando estaciones de caja y cocina desde el servidor..."), this);
    _cargando->setObjectName(QStringLiteral("cargandoEstaciones"));
    theme::aplicarEstilo(_cargando, theme::Estilo::avisoInfo);
    col->addWidget(_cargando);

    // Kitchen.
    _cocina = bloqueEstacion(
        {.titulo = QStringLiteral("COCINA KDS ASIGNADA (N:1)"),
         .nombreRecargar = QStringLiteral("recargarCocinas"),
         .ayudaRecargar = QStringLiteral("Recargar cocinas"),
         .textoCrear = QStringLiteral("Crear Cocina"),
         .nombreCrear = QStringLiteral("crearCocina"),
         .explicacion = QStringLiteral("Define qué platillos verá este cocinero en pantalla KDS. Varios cocineros "
                                       "pueden compartir la misma cocina; la impresión en cocina funciona "
                                       "automáticamente desde Ajustes > Cocinas."),
         .aviso = QStringLiteral("No hay cocinas creadas. Pulsa \"+ Crear Cocina\" para configurar la primera (ej: "
                                 "Cocina Caliente)."),
         .nombreAviso = QStringLiteral("sinCocinas"),
         .nombreLista = QStringLiteral("listaCocinas"),
         .pistaLista = QStringLiteral("Seleccionar Cocina"),
         .nombreTarjeta = QStringLiteral("tarjetaCocina"),
         .nombreEditar = QStringLiteral("editarCocina"),
         .ayudaEditar = QStringLiteral("Editar esta cocina")},
        this);
    col->addWidget(_cocina.bloque);
    // `activated` fires for a pick by the user, not when `mostrar` sets the index, so a redraw
    // does not come back as a new choice.
    connect(_cocina.lista, &QComboBox::activated, this,
            [this](int i) { elegirCocina(_cocina.lista->itemData(i).toString()); });
    // The member pointers name the opener, the provider's list and the form field of this block,
    // so the same wiring serves kitchen and cash.
    conectarBloque(_cocina, &AperturasEstacionEmpleado::cocina, &PrintersProvider::cocinas,
                   &ValoresEmpleadoForm::idCocina, [this](const QString& id) { elegirCocina(id); });

    // Cash.
    _caja = bloqueEstacion(
        {.titulo = QStringLiteral("RESTRINGIR A CAJA ESPECÍFICA (OPCIONAL)"),
         .nombreRecargar = QStringLiteral("recargarCajas"),
         .ayudaRecargar = QStringLiteral("Recargar cajas"),
         .textoCrear = QStringLiteral("Crear Caja"),
         .nombreCrear = QStringLiteral("crearCaja"),
         .explicacion = QStringLiteral("Déjalo en \"Libre\" para que opere en cualquier terminal. Si eliges una caja "
                                       "fija, solo podrá iniciar sesión e imprimir tickets en esa caja."),
         .aviso = QStringLiteral("No hay cajas creadas. Pulsa \"+ Crear Caja\" para dar de alta una caja (ej: Caja "
                                 "Principal)."),
         .nombreAviso = QStringLiteral("sinCajas"),
         .nombreLista = QStringLiteral("listaCajas"),
         .pistaLista = QStringLiteral("Seleccionar Caja"),
         .nombreTarjeta = QStringLiteral("tarjetaCaja"),
         .nombreEditar = QStringLiteral("editarCaja"),
         .ayudaEditar = QStringLiteral("Editar esta caja")},
        this);
    col->addWidget(_caja.bloque);
    connect(_caja.lista, &QComboBox::activated, this, [this](int i) {
        const QString id = _caja.lista->itemData(i).toString();
        // The "Libre" row carries an empty id, which becomes an empty optional: no fixed cash
        // register.
        elegirCaja(id.isEmpty() ? std::nullopt : std::optional(id));
    });
    // A newly created register comes in with a real id, so it needs no test for empty.
    conectarBloque(_caja, &AperturasEstacionEmpleado::caja, &PrintersProvider::cajas, &ValoresEmpleadoForm::idCaja,
                   [this](const QString& id) { elegirCaja(id); });

    _avisoAdmin = new QLabel(QStringLiteral("<b>ACCESO LIBRE A TODAS LAS CAJAS (ADMINISTRADOR)</b><br>Este "
                                            "administrador puede entrar con su mismo PIN en cualquier terminal e "
                                            "imprimirá en la caja del equipo actual (o cambiar la caja desde el menú "
                                            "lateral)."),
                             this);
    _avisoAdmin->setObjectName(QStringLiteral("avisoAdminLibre"));
    static_cast<QLabel*>(_avisoAdmin)->setWordWrap(true);
    theme::aplicarEstilo(_avisoAdmin, theme::Estilo::avisoInfo);
    col->addWidget(_avisoAdmin);

    // New stations or a change in the sync state redraw the section with the last values shown;
    // the form does not have to call `mostrar` again.
    if (_printers) {
        connect(_printers.get(), &PrintersProvider::changed, this, [this] { mostrar(_ultimos); });
    }
}

// `Estacion` is deduced from the provider's getter, so the getter, the opener and its callback
// must all use the same station type.
template <class Estacion, class Abrir>
void SelectorEstacionEmpleadoWidget::conectarBloque(const BloqueEstacion& b, Abrir AperturasEstacionEmpleado::*abrir,
                                                    std::vector<Estacion> (PrintersProvider::*estaciones)() const,
                                                    std::optional<QString> ValoresEmpleadoForm::*elegida,
                                                    std::function<void(const QString&)> elegir) {
    // Both blocks share this slot, and it reloads kitchens and registers together.
    connect(b.recargar, &QToolButton::clicked, this, &SelectorEstacionEmpleadoWidget::recargar);
    connect(b.crear, &QPushButton::clicked, this, [this, abrir, elegir] {
        // Without an opener there is nothing to show. `mostrarBloque` hides the button in that
        // case as well.
        if (!(_aperturas.*abrir)) {
            return;
        }
        // The station form answers later, when this section may be gone. `elegir` holds a plain
        // `this`, so it may run only after the guard has been checked.
        QPointer<SelectorEstacionEmpleadoWidget> yo(this);
        (_aperturas.*abrir)(this, std::nullopt, [yo, elegir](const std::optional<Estacion>& nueva) {
            // An empty answer means no station was created, and the form's choice stays.
            if (yo && nueva) {
                elegir(nueva->id);
            }
        });
    });
    connect(b.editar, &QToolButton::clicked, this, [this, abrir, estaciones, elegida] {
        // The list is kept while the form gets a copy of the chosen station.
        const std::vector<Estacion> todas = ((*_printers).*estaciones)();
        // The pointer leads into `todas`, and the opener is given a copy of the station. What the
        // edit answers is not used here, so the form's values stay as they were.
        if (const Estacion* e = buscar(todas, _ultimos.*elegida); e && (_aperturas.*abrir)) {
            (_aperturas.*abrir)(this, *e, [](const std::optional<Estacion>&) {});
        }
    });
}

// Sets what a block shows: the notice or the list, and the card for a station that was found.
// Editing also needs an opener. The answer points into `estaciones`, or is null when the id is
// empty or unknown, and the caller then leaves the hidden card's text alone.
template <class Estacion>
const Estacion* SelectorEstacionEmpleadoWidget::mostrarBloque(const BloqueEstacion& b,
                                                              const std::vector<Estacion>& estaciones,
                                                              const std::optional<QString>& id, bool conFormulario) {
    b.aviso->setVisible(estaciones.empty());
    b.lista->setVisible(!estaciones.empty());
    const Estacion* elegida = buscar(estaciones, id);
    b.info->setVisible(elegida != nullptr);
    b.editar->setVisible(elegida != nullptr && conFormulario);
    b.crear->setVisible(conFormulario);
    return elegida;
}

void SelectorEstacionEmpleadoWidget::elegirCocina(const QString& id) {
    Haptics::light();
    const auto cocinas = _printers ? _printers->cocinas() : std::vector<EstacionCocina>{};
    const EstacionCocina* estacion = buscar(cocinas, std::optional(id));
    // Copied so that the edit function does not depend on the local list, whenever `_cambiar` runs
    // it.
    const std::optional<EstacionCocina> copia = estacion ? std::optional(*estacion) : std::nullopt;
    _cambiar([id, copia](ValoresEmpleadoForm& v) {
        // The id is stored even if the provider does not list the station; the printer and menu
        // fields then keep their values.
        v.idCocina = id;
        // The form takes over the kitchen's printer and menu filter. A kitchen with a printer, two
        // categories and three products sets `cocinaActiva`, the printer's id and those two lists;
        // one without a printer clears the id. The catalogue filter in the other section shows the
        // same three menu fields, so it follows this choice.
        if (copia) {
            v.cocinaActiva = copia->tieneImpresora;
            const auto imp = copia->impresora();
            v.idImpresoraCocina = imp ? std::optional(imp->id) : std::nullopt;
            v.todoElMenu = copia->todoElMenu;
            v.categorias = copia->categorias;
            v.productos = copia->productos;
        }
    });
}

// An empty `id` stands for "Libre". No station is found for it, so the portable-printer fields
// stay as they were, while a fixed register overwrites them with its own printer.
void SelectorEstacionEmpleadoWidget::elegirCaja(const std::optional<QString>& id) {
    Haptics::light();
    const auto cajas = _printers ? _printers->cajas() : std::vector<EstacionCaja>{};
    const EstacionCaja* estacion = buscar(cajas, id);
    const std::optional<EstacionCaja> copia = estacion ? std::optional(*estacion) : std::nullopt;
    _cambiar([id, copia](ValoresEmpleadoForm& v) {
        v.idCaja = id;
        if (copia) {
            // The portable-printer switch and list in the other section read these same fields.
            v.portatilActiva = copia->tieneImpresora;
            const auto imp = copia->impresora();
            v.idImpresoraPortatil = imp ? std::optional(imp->id) : std::nullopt;
        }
    });
}

void SelectorEstacionEmpleadoWidget::recargar() {
    // Does nothing while a sync is running, so repeated clicks do not start a second one.
    if (_printers && !_printers->sincronizando()) {
        (void)_printers->sincronizarTodoDesdeServidor();
    }
}

void SelectorEstacionEmpleadoWidget::mostrar(const ValoresEmpleadoForm& v) {
    // Stored first because the `changed` handler and the edit button read it later. Called from
    // that handler, `v` is `_ultimos` itself and this assigns it to itself.
    _ultimos = v;
    const bool mostrarCocina = v.tieneCocinero();
    const bool mostrarCaja = v.muestraCaja();
    // A role that needs neither block hides the whole section.
    setVisible(mostrarCocina || mostrarCaja);
    // These copies must live to the end of the function: `mostrarBloque` answers pointers into
    // them.
    const auto cocinas = _printers ? _printers->cocinas() : std::vector<EstacionCocina>{};
    const auto cajas = _printers ? _printers->cajas() : std::vector<EstacionCaja>{};
    const bool sincronizando = _printers && _printers->sincronizando();
    // The loading line is for a first load. Once one kitchen or register is known, a new sync only
    // disables the reload buttons.
    _cargando->setVisible(sincronizando && cocinas.empty() && cajas.empty());
    _cocina.recargar->setEnabled(!sincronizando);
    _caja.recargar->setEnabled(!sincronizando);

    _cocina.bloque->setVisible(mostrarCocina);
    {
        // Clearing and refilling moves the current index; the block keeps the list from reporting
        // those steps as changes. It ends with this scope.
        const QSignalBlocker b(_cocina.lista);
        _cocina.lista->clear();
        for (const auto& e : cocinas) {
            _cocina.lista->addItem(e.nombre + marcaImpresoras(e), e.id);
        }
        // No choice, or an id that is not listed, gives -1, and the list shows its placeholder.
        _cocina.lista->setCurrentIndex(v.idCocina ? _cocina.lista->findData(*v.idCocina) : -1);
    }
    if (const EstacionCocina* cocina =
            mostrarBloque(_cocina, cocinas, v.idCocina, static_cast<bool>(_aperturas.cocina))) {
        // A kitchen limited to 3 products and 2 categories reads "Filtro KDS: 3 productos / 2
        // categorías".
        const QString filtro = cocina->todoElMenu ? QStringLiteral("Filtro KDS: Prepara todo el menú")
                                                  : QStringLiteral("Filtro KDS: %1 productos / %2 categorías")
                                                        .arg(cocina->productos.size())
                                                        .arg(cocina->categorias.size());
        _cocina.info->setText(lineaImpresoras(*cocina, true) + QStringLiteral("\n") + filtro);
    }

    // When the cash part applies, exactly one of the two shows: the notice for an administrator,
    // the list for everyone else.
    _caja.bloque->setVisible(mostrarCaja && !v.tieneAdmin());
    _avisoAdmin->setVisible(mostrarCaja && v.tieneAdmin());
    {
        const QSignalBlocker b(_caja.lista);
        _caja.lista->clear();
        // Has to stay the first row, as index 0 is the fallback below. The register at position 0
        // of `cajas` is therefore row 1.
        _caja.lista->addItem(QStringLiteral("Libre (usa la caja del equipo actual)"), QString());
        for (const auto& e : cajas) {
            _caja.lista->addItem(QStringLiteral("Solo ") + e.nombre + marcaImpresoras(e), e.id);
        }
        const int i = v.idCaja ? _caja.lista->findData(*v.idCaja) : 0;
        // An id that is not listed is shown as "Libre", but only on screen: the form keeps its id
        // until the user picks a row.
        _caja.lista->setCurrentIndex(i >= 0 ? i : 0);
    }
    if (const EstacionCaja* caja = mostrarBloque(_caja, cajas, v.idCaja, static_cast<bool>(_aperturas.caja))) {
        _caja.info->setText(
            lineaImpresoras(*caja, false) + QStringLiteral("\n") +
            QStringLiteral("Acceso exclusivo a \"%1\" (no podrá entrar en otras cajas).").arg(caja->nombre));
    }
}

// ---- Portable printer, kiosk table, catalogue ----

EmpleadoEstacionesCatalogoSection::EmpleadoEstacionesCatalogoSection(std::shared_ptr<PrintersProvider> printers,
                                                                     std::shared_ptr<CatalogoProvider> catalogo,
                                                                     std::shared_ptr<EmpleadosProvider> empleados,
                                                                     std::optional<domain::Empleado> empleado,
                                                                     AperturasEstacionEmpleado aperturas,
                                                                     std::function<void(const PrinterConfig&)> probar,
                                                                     CambioEmpleado cambiar, QWidget* parent)
    : SeccionEmpleadoForm(std::move(cambiar), parent), _printers(std::move(printers)), _empleado(std::move(empleado)),
      _aperturas(std::move(aperturas)), _alProbar(std::move(probar)) {
    setObjectName(QStringLiteral("EmpleadoEstacionesCatalogoSection"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    _bloquePortatil = new QWidget(this);
    auto* p = new QVBoxLayout(_bloquePortatil);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(6);
    auto* pFila = new QHBoxLayout;
    // Has no text yet; `mostrar` words it by the main role.
    _etiquetaPortatil = etiquetaFormulario(QString(), 14, core::FontWeight::semiBold, theme::Rol::textoPrincipal,
                                           QStringLiteral("etiquetaPortatil"));
    pFila->addWidget(_etiquetaPortatil, 1);
    _portatil = new ToggleSwitch(_bloquePortatil);
    _portatil->setObjectName(QStringLiteral("interruptorPortatil"));
    pFila->addWidget(_portatil);
    p->addLayout(pFila);
    // Groups the notice, the list and the test button, so the switch shows or hides them with one
    // call.
    _selector = new QWidget(_bloquePortatil);
    auto* s = new QVBoxLayout(_selector);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(6);
    _sinImpresoras = aviso(QStringLiteral("No hay impresoras configuradas en Ajustes del POS. Ve a Ajustes > "
                                          "Impresoras para agregar impresoras térmicas."),
                           QStringLiteral("sinImpresoras"), _selector);
    s->addWidget(_sinImpresoras);
    _impresoras = lista(QStringLiteral("listaImpresoras"), QStringLiteral("Seleccionar impresora portátil"), _selector);
    s->addWidget(_impresoras);
    _probar = new QPushButton(core::MaterialIcon("print").icon(18, theme::color(theme::Rol::primario)),
                              QStringLiteral("Probar impresora portátil"), _selector);
    _probar->setObjectName(QStringLiteral("probarImpresora"));
    _probar->setMinimumHeight(44);
    theme::aplicarEstilo(_probar, theme::Estilo::botonSecundario);
    s->addWidget(_probar);
    p->addWidget(_selector);
    col->addWidget(_bloquePortatil);
    connect(_portatil, &ToggleSwitch::clicked, this, [this](bool on) {
        const auto conocidas = _printers ? _printers->printers() : std::vector<PrinterConfig>{};
        // Taken before the edit is built. With no known printer it is empty, and switching on
        // leaves the choice unset.
        const std::optional<QString> primera = conocidas.empty() ? std::nullopt : std::optional(conocidas.front().id);
        _cambiar([on, primera](ValoresEmpleadoForm& v) {
            v.portatilActiva = on;
            // Only fills a gap: an earlier choice survives, and switching off keeps the id, so off
            // and on again returns to the same printer.
            if (on && !v.idImpresoraPortatil) {
                v.idImpresoraPortatil = primera;
            }
        });
    });
    connect(_impresoras, &QComboBox::activated, this, [this](int i) {
        const QString id = _impresoras->itemData(i).toString();
        _cambiar([id](ValoresEmpleadoForm& v) { v.idImpresoraPortatil = id; });
    });
    connect(_probar, &QPushButton::clicked, this, [this] {
        const auto conocidas = _printers ? _printers->printers() : std::vector<PrinterConfig>{};
        // Looks up the form's current choice, which can differ from the row on screen when the
        // list fell back to its first entry.
        const auto it = std::find_if(conocidas.begin(), conocidas.end(), [this](const PrinterConfig& c) {
            return _ultimos.idImpresoraPortatil && c.id == *_ultimos.idImpresoraPortatil;
        });
        std::optional<PrinterConfig> elegida = it != conocidas.end() ? std::optional(*it) : std::nullopt;
        // The list may hold the employee's saved printer although the provider does not know it.
        // That printer is not found above, so it is taken from the employee; the same happens when
        // nothing is chosen.
        if (!elegida && _empleado) {
            elegida = _empleado->impresora;
        }
        if (elegida && _alProbar) {
            _alProbar(*elegida);
        }
    });

    _bloqueMesa = new QWidget(this);
    auto* m = new QVBoxLayout(_bloqueMesa);
    m->setContentsMargins(0, 0, 0, 0);
    m->addWidget(etiquetaSeccion(QStringLiteral("MESA ASIGNADA A LA TABLET DE AUTOSERVICIO"), _bloqueMesa));
    auto* mFila = new QHBoxLayout;
    _mesa = new QPushButton(_bloqueMesa);
    _mesa->setObjectName(QStringLiteral("filaMesa"));
    _mesa->setMinimumHeight(44);
    theme::aplicarEstilo(_mesa, theme::Estilo::botonSecundario);
    mFila->addWidget(_mesa, 1);
    _quitarMesa = new QPushButton(_bloqueMesa);
    _quitarMesa->setObjectName(QStringLiteral("quitarMesa"));
    _quitarMesa->setToolTip(QStringLiteral("Quitar mesa"));
    _quitarMesa->setFixedSize(44, 44);
    _quitarMesa->setIcon(core::MaterialIcon("close").icon(18, theme::color(theme::Rol::peligro)));
    theme::aplicarEstilo(_quitarMesa, theme::Estilo::botonDiscreto);
    mFila->addWidget(_quitarMesa);
    m->addLayout(mFila);
    col->addWidget(_bloqueMesa);
    connect(_quitarMesa, &QPushButton::clicked, this, [this] {
        // Id and name go together: `mostrar` decides by the name whether a table is assigned, so a
        // name left behind would still show one.
        _cambiar([](ValoresEmpleadoForm& v) {
            v.mesaId.reset();
            v.mesaNombre.reset();
        });
    });
    connect(_mesa, &QPushButton::clicked, this, [this] {
        if (!_aperturas.mesa) {
            return;
        }
        // The table picker answers later, possibly after this section is gone.
        QPointer<EmpleadoEstacionesCatalogoSection> yo(this);
        _aperturas.mesa(this, [yo](std::optional<std::pair<QString, QString>> elegida) {
            // An empty answer is a closed picker and changes nothing; removing the table has its
            // own answer below.
            if (!yo || !elegida) {
                return;
            }
            // Reserved value in the id's place that asks to remove the table. Otherwise `first` is
            // the table's id and `second` its name.
            if (elegida->first == QLatin1String("CLEAR")) {
                yo->_cambiar([](ValoresEmpleadoForm& v) {
                    v.mesaId.reset();
                    v.mesaNombre.reset();
                });
                return;
            }
            yo->_cambiar([elegida](ValoresEmpleadoForm& v) {
                v.mesaId = elegida->first;
                v.mesaNombre = elegida->second;
            });
        });
    });

    _bloqueCatalogo = new QWidget(this);
    auto* c = new QVBoxLayout(_bloqueCatalogo);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(etiquetaSeccion(QStringLiteral("CATÁLOGO PERSONALIZADO DE VENTA"), _bloqueCatalogo));
    auto* cFila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiquetaFormulario(QStringLiteral("Catálogo Personalizado"), 14, core::FontWeight::semiBold,
                                         theme::Rol::textoPrincipal));
    textos->addWidget(etiquetaFormulario(
        QStringLiteral("Restringe qué productos puede vender y qué pedidos ve en el centro de pedidos."), 12,
        core::FontWeight::regular, theme::Rol::textoSecundario));
    cFila->addLayout(textos, 1);
    _catalogo = new ToggleSwitch(_bloqueCatalogo);
    _catalogo->setObjectName(QStringLiteral("interruptorCatalogo"));
    cFila->addWidget(_catalogo);
    c->addLayout(cFila);
    col->addWidget(_bloqueCatalogo);
    connect(_catalogo, &ToggleSwitch::clicked, this,
            [this](bool on) { _cambiar([on](ValoresEmpleadoForm& v) { v.catalogoPersonalizado = on; }); });
    // Both providers are handed to the filter; this section keeps no pointer to them. The filter
    // reports its whole value, and its three parts are written in one edit so they stay
    // consistent.
    _filtro = new FiltroCatalogoCocinaWidget(
        std::move(catalogo), std::move(empleados),
        [this](const ValorFiltroCatalogo& nuevo) {
            _cambiar([nuevo](ValoresEmpleadoForm& v) {
                v.todoElMenu = nuevo.todoElMenu;
                v.categorias = nuevo.categorias;
                v.productos = nuevo.productos;
            });
        },
        _bloqueCatalogo);
    c->addWidget(_filtro);

    if (_printers) {
        // Printers that appear or go away redraw the section with the last values shown.
        connect(_printers.get(), &PrintersProvider::changed, this, [this] { mostrar(_ultimos); });
    }
}

std::vector<PrinterConfig>
EmpleadoEstacionesCatalogoSection::impresorasListadas(const std::vector<PrinterConfig>& conocidas,
                                                      const std::optional<domain::Empleado>& empleado,
                                                      const std::function<bool(const PrinterConfig&)>& remota) {
    // Known printers keep their order and the employee's saved one may follow. With a and b known,
    // a saved c that is not remote gives a, b, c.
    std::vector<PrinterConfig> out = conocidas;
    if (empleado && empleado->impresora) {
        const PrinterConfig& guardada = *empleado->impresora;
        const bool conocida = std::any_of(conocidas.begin(), conocidas.end(), [&](const PrinterConfig& p) {
            // The address counts as well as the id, so a printer saved under another id is not
            // listed twice.
            return p.id == guardada.id || p.address == guardada.address;
        });
        // A saved printer that is remote and not known here is left out. An empty `remota` counts
        // as "not remote".
        if (!conocida && !(remota && remota(guardada))) {
            out.push_back(guardada);
        }
    }
    return out;
}

// Remoteness is tested before the type. A bluetooth printer reads "[Remota BT]" when remote and
// "[Local]" otherwise; "[Red]" is for a network printer that is not remote, and a remote one that
// is not bluetooth reads "[Remota USB]".
QString EmpleadoEstacionesCatalogoSection::textoImpresora(const PrinterConfig& p, bool remota) {
    if (remota) {
        return p.name + (p.type == domain::PrinterType::bluetooth ? QStringLiteral(" [Remota BT]")
                                                                  : QStringLiteral(" [Remota USB]"));
    }
    return p.name + (p.type == domain::PrinterType::network ? QStringLiteral(" [Red]") : QStringLiteral(" [Local]"));
}

// Reads `_ultimos` for the choice, so `mostrar` has to store the new values before calling this.
void EmpleadoEstacionesCatalogoSection::rehacerImpresoras() {
    const auto conocidas = _printers ? _printers->printers() : std::vector<PrinterConfig>{};
    const auto remota = [this](const PrinterConfig& p) { return _printers && _printers->isPrinterRemote(p); };
    _listadas = impresorasListadas(conocidas, _empleado, remota);
    // Not the same as an empty `_listadas`: a saved remote printer with nothing known makes the
    // list empty while this stays false. The empty list box then shows in place of the notice, and
    // the next lines hide the test button.
    const bool sinNada = conocidas.empty() && !(_empleado && _empleado->impresora);
    _sinImpresoras->setVisible(sinNada);
    _impresoras->setVisible(!sinNada);
    _probar->setVisible(!sinNada && !_listadas.empty());
    // Keeps the refill and the index set at the end from being reported as changes; it lasts until
    // the function returns.
    const QSignalBlocker b(_impresoras);
    _impresoras->clear();
    for (const auto& p : _listadas) {
        const core::MaterialIcon icono = p.type == domain::PrinterType::network     ? core::MaterialIcon("wifi")
                                         : p.type == domain::PrinterType::bluetooth ? core::MaterialIcon("bluetooth")
                                                                                    : core::MaterialIcon("usb");
        const bool esRemota = remota(p);
        // Remote printers get an indigo icon. The id stored with the row is what a pick writes to
        // the form and what `findData` looks for below.
        _impresoras->addItem(icono.icon(18, theme::color(esRemota ? theme::Rol::indigo : theme::Rol::textoFuerte)),
                             textoImpresora(p, esRemota), p.id);
    }
    // Shows the chosen printer when listed, else the first; only a pick changes the form's choice.
    const int i = _ultimos.idImpresoraPortatil ? _impresoras->findData(*_ultimos.idImpresoraPortatil) : -1;
    _impresoras->setCurrentIndex(i >= 0 ? i : (_listadas.empty() ? -1 : 0));
}

// The caller has to pass false when the test ends. A redraw touches only the button's visibility,
// so one that arrives during a test leaves the "Probando…" state in place.
void EmpleadoEstacionesCatalogoSection::setProbando(bool probando) {
    _probar->setEnabled(!probando);
    _probar->setText(probando ? QStringLiteral("Probando…") : QStringLiteral("Probar impresora portátil"));
}

void EmpleadoEstacionesCatalogoSection::mostrar(const ValoresEmpleadoForm& v) {
    // Comes first because `rehacerImpresoras` takes the chosen printer from here.
    _ultimos = v;
    _bloquePortatil->setVisible(v.muestraPortatil());
    // Waiters and washers print the bill before payment, so their label says "precuenta"; other
    // main roles get "tickets".
    const bool precuenta = v.rolPrincipal() == UserRole::mesero || v.rolPrincipal() == UserRole::lavador;
    _etiquetaPortatil->setText(precuenta ? QStringLiteral("Impresora portátil de precuenta")
                                         : QStringLiteral("Impresora portátil de tickets"));
    _portatil->setChecked(v.portatilActiva);
    _selector->setVisible(v.portatilActiva);
    rehacerImpresoras();

    _bloqueMesa->setVisible(v.muestraMesa());
    // The name decides, not the id, both here and for the remove button.
    if (v.mesaNombre) {
        _mesa->setText(QStringLiteral("Mesa asignada: %1").arg(*v.mesaNombre));
    } else {
        _mesa->setText(QStringLiteral("Ninguna (Kiosco de entrada / Mostrador)"));
    }
    _quitarMesa->setVisible(v.mesaNombre.has_value());
    // Without a table picker the row still shows the assignment but cannot be clicked, while the
    // remove button keeps working.
    _mesa->setEnabled(static_cast<bool>(_aperturas.mesa));

    _bloqueCatalogo->setVisible(v.muestraCatalogo());
    _catalogo->setChecked(v.catalogoPersonalizado);
    _filtro->setVisible(v.catalogoPersonalizado);
    // The filter is refreshed only while it is visible. Switched off, it keeps its old content
    // until the next redraw with the flag on.
    if (v.catalogoPersonalizado) {
        // Passes the employee's id when the form has an employee, and an empty optional otherwise.
        _filtro->mostrar({v.todoElMenu, v.categorias, v.productos}, v.rolPrincipal(),
                         _empleado ? std::optional(_empleado->id) : std::nullopt);
    }
}

} // namespace korvel::ui
