#include "app/presentation/screens/settings/cocinas/cocina_form_sheet.h"

#include "app/presentation/screens/settings/widgets/estaciones_kit.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"
#include "app/presentation/screens/settings/widgets/estacion_form_apertura.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_eleccion.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCocina;
using domain::PrinterConfig;
using theme::Rol;

namespace {

cocina_filtro::Filtro filtroInicial(const std::optional<EstacionCocina>& c) {
    cocina_filtro::Filtro f;
    if (!c) {
        return f;
    }
    f.todoElMenu = c->todoElMenu;
    f.categorias = c->categorias;
    f.productos = c->productos;
    for (const auto& [id, texto] : c->textosComandaProductos) {
        f.textos.insert(id, texto);
    }
    return f;
}

} // namespace

CocinaFormSheet* CocinaFormSheet::show(QWidget* contexto, ImpresorasServicios servicios,
                                       std::optional<EstacionCocina> cocina, AlTerminar alTerminar) {
    auto* form = new CocinaFormSheet(std::move(servicios), std::move(cocina));
    abrirFormularioEstacion<CocinaFormSheet, EstacionCocina>(contexto, form, std::move(alTerminar));
    return form;
}

CocinaFormSheet::CocinaFormSheet(ImpresorasServicios servicios, std::optional<EstacionCocina> cocina, QWidget* parent)
    : HojaFormulario(QStringLiteral("CocinaFormSheet"), parent), _s(std::move(servicios)), _editada(std::move(cocina)) {
    if (_editada) {
        _eleccion = EleccionImpresorasEstacion(_editada->impresoras, _editada->impresorasApagadas);
    }
    const CabeceraFormulario cabecera = cabeceraFormularioEstacion(
        this, _editada ? QStringLiteral("Editar Cocina KDS") : QStringLiteral("Nueva Cocina KDS"),
        QStringLiteral("Cocina"), [this] { (void)guardar(); });
    setCabecera(cabecera.fila, cabecera.guardar, cabecera.progreso);

    auto* cuerpo = new QWidget(this);
    auto* cuerpoCol = new QVBoxLayout(cuerpo);
    cuerpoCol->setContentsMargins(0, 0, 0, 0);
    cuerpoCol->setSpacing(10);
    _nombre = ponerCampoNombre(cuerpoCol, cuerpo,
                               {.etiqueta = QStringLiteral("NOMBRE DE LA COCINA / ÁREA"),
                                .nombre = QStringLiteral("nombreCocina"),
                                .texto = _editada ? _editada->nombre : QString(),
                                .ejemplo = QStringLiteral("Ej: Cocina Caliente, Cocina Fría, Barra"),
                                .error = QStringLiteral("Ingresa el nombre (ej: Cocina Caliente)"),
                                .nombreError = QStringLiteral("errorNombreCocina")});
    connect(_nombre, &QLineEdit::textChanged, this,
            [this](const QString& texto) { _filtro->setEstacion(_interruptor->isChecked(), texto); });

    auto* caja = new QWidget(cuerpo);
    caja->setObjectName(QStringLiteral("cajaImpresorasCocina"));
    theme::aplicarEstilo(caja, theme::Estilo::tarjeta);
    auto* cajaCol = new QVBoxLayout(caja);
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel(caja);
    icono->setPixmap(core::MaterialIcon("print").pixmap(20, theme::color(Rol::primario)));
    fila->addWidget(icono);
    fila->addWidget(etiquetaCampo(QStringLiteral("IMPRESORAS DE COMANDAS"), caja), 1);
    _interruptor = new ToggleSwitch(caja);
    _interruptor->setObjectName(QStringLiteral("interruptorImpresoraCocina"));
    _interruptor->setAccent(theme::color(Rol::primarioClaro));
    _interruptor->setChecked(_editada && _editada->tieneImpresora);
    connect(_interruptor, &ToggleSwitch::toggled, this, [this](bool encendido) {
        if (encendido && _eleccion.ids().isEmpty()) {
            elegirImpresoraPorDefecto();
        }
        refrescarImpresoras();
        _filtro->setEstacion(encendido, _nombre->text());
    });
    fila->addWidget(_interruptor);
    cajaCol->addLayout(fila);
    auto* explica = new QLabel(QStringLiteral("Agrega una o más impresoras (ej. principal + respaldo). Puedes apagar o "
                                              "encender cada una con su switch sin afectar otras estaciones."),
                               caja);
    explica->setWordWrap(true);
    explica->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    cajaCol->addWidget(explica);
    auto acciones = _eleccion.acciones([this] { refrescarImpresoras(); });
    acciones.probar = [this](const PrinterConfig& p) { return probar(p); };
    _selector = new EstacionImpresorasSelectorCard(std::move(acciones), caja);
    cajaCol->addWidget(_selector);
    cuerpoCol->addWidget(caja);

    _filtro = new CocinaFiltroSeccion(filtroInicial(_editada), cuerpo);
    cuerpoCol->addWidget(_filtro, 1);
    columna()->addWidget(cuerpo, 1);

    const auto rehacer = [this] { reconstruir(); };
    if (_s.catalogo) {
        connect(_s.catalogo.get(), &CatalogoProvider::changed, this, rehacer);
    }
    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, rehacer);
    }
    if (_s.modulos) {
        connect(_s.modulos.get(), &ModulosProvider::changed, this, rehacer);
    }
    reconstruir();
    _filtro->setEstacion(_interruptor->isChecked(), _nombre->text());
    // A first printer is offered, whatever the switch shows; saving with the switch off drops it.
    QTimer::singleShot(0, this, [this] {
        if (_eleccion.ids().isEmpty()) {
            elegirImpresoraPorDefecto();
            refrescarImpresoras();
        }
    });
}

void CocinaFormSheet::elegirImpresoraPorDefecto() {
    _eleccion.elegirPorDefecto(_s.printers ? _s.printers->printers() : std::vector<PrinterConfig>());
}

std::vector<PrinterConfig> CocinaFormSheet::impresorasSeleccionadas() const {
    return resolverImpresorasElegidas(_eleccion.ids(),
                                      _s.printers ? _s.printers->printers() : std::vector<PrinterConfig>(),
                                      _editada ? _editada->impresoras : std::vector<PrinterConfig>());
}

void CocinaFormSheet::reconstruir() {
    _filtro->setCatalogo(catalogoFiltroCocina(_s, _editada ? std::optional(_editada->id) : std::nullopt),
                         _s.catalogo && !_s.catalogo->productos().empty());
    refrescarImpresoras();
}

void CocinaFormSheet::refrescarImpresoras() {
    _selector->setVisible(_interruptor->isChecked());
    _selector->setDatos(_s.printers ? _s.printers->printers() : std::vector<PrinterConfig>(), impresorasSeleccionadas(),
                        _eleccion.apagadas(),
                        QStringLiteral("No hay impresoras térmicas configuradas. Ve a Ajustes > Impresoras para "
                                       "agregar una."),
                        QStringLiteral("Agregar impresora"));
}

QFuture<void> CocinaFormSheet::probar(const PrinterConfig& printer) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    QPointer<CocinaFormSheet> yo(this);
    const auto enviar = [yo, printer, promesa] {
        if (!yo || !yo->_s.printers) {
            promesa->finish();
            return;
        }
        const auto& f = yo->_filtro->filtro();
        PruebaImpresion prueba;
        prueba.titulo = QStringLiteral("PRUEBA COMANDA COCINA");
        const QString nombre = yo->_nombre->text().trimmed();
        prueba.empleadoNombre = nombre.isEmpty() ? QStringLiteral("COCINA") : nombre;
        prueba.todoElMenu = f.todoElMenu;
        if (yo->_s.catalogo) {
            const auto r = yo->_s.catalogo->resolverFiltroParaPrueba(f.categorias, f.productos, f.todoElMenu, f.textos);
            prueba.categoriasAsignadas = r.categorias.value_or(QStringList());
            prueba.productosAsignados = r.productos.value_or(QStringList());
            prueba.categoriasHuerfanasCount = r.categoriasSinResolver;
            prueba.productosHuerfanosCount = r.productosSinResolver;
        }
        yo->_s.printers->sendTestPrint(printer, prueba)
            .then(yo.data(),
                  [yo, printer, promesa](const data::PrintResult& r) {
                      if (yo) {
                          if (r.impreso()) {
                              SnackBar::show(yo,
                                             QStringLiteral("Prueba enviada a \"") + printer.name +
                                                 QStringLiteral("\" exitosamente."),
                                             SnackBar::Kind::success);
                          } else {
                              SnackBar::show(yo,
                                             QStringLiteral("Error al conectar con \"") + printer.name +
                                                 QStringLiteral("\": ") + r.motivo,
                                             SnackBar::Kind::error);
                          }
                      }
                      promesa->finish();
                  })
            .onFailed([promesa] { promesa->finish(); });
    };
    const auto negocio = _s.profile && _s.profile->profile() ? _s.profile->profile()->idNegocio : std::nullopt;
    if (_s.catalogo && _s.catalogo->productos().empty() && negocio && !negocio->isEmpty() &&
        _s.catalogo->status() != CatalogoProvider::Status::loading) {
        _s.catalogo->cargarCatalogo(*negocio).then(this, enviar);
    } else {
        enviar();
    }
    return salida;
}

QFuture<void> CocinaFormSheet::guardar() {
    if (guardando()) {
        return {};
    }
    const QString nombre = nombreExigido();
    if (nombre.isEmpty()) {
        return {};
    }
    std::vector<PrinterConfig> impresoras;
    if (_interruptor->isChecked()) {
        for (PrinterConfig p : impresorasSeleccionadas()) {
            p.role = domain::PrinterRole::cocina;
            impresoras.push_back(std::move(p));
        }
        if (impresoras.empty()) {
            SnackBar::show(this, QStringLiteral("Agrega al menos una impresora de comandas para esta cocina."),
                           SnackBar::Kind::error, 4000);
            return {};
        }
    }
    const auto& f = _filtro->filtro();
    QStringList categorias = f.categorias;
    QStringList productos = f.productos;
    const bool catalogoCargado = _s.catalogo && !_s.catalogo->productos().empty();
    if (!f.todoElMenu && _s.catalogo) {
        const auto limpio = _s.catalogo->limpiarFiltroIds(categorias, productos);
        categorias = limpio.categorias;
        productos = limpio.productos;
    }
    EstacionCocina cocina;
    cocina.id = _editada ? _editada->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    cocina.nombre = nombre;
    cocina.tieneImpresora = _interruptor->isChecked();
    cocina.impresoras = impresoras;
    cocina.impresorasApagadas = _interruptor->isChecked() ? _eleccion.apagadas() : QStringList();
    cocina.todoElMenu = f.todoElMenu;
    cocina.categorias = categorias;
    cocina.productos = productos;
    for (auto it = f.textos.cbegin(); it != f.textos.cend(); ++it) {
        const QString texto = it.value().trimmed();
        if (texto.isEmpty() || (catalogoCargado && _s.catalogo->productoPorId(it.key()) == nullptr)) {
            continue;
        }
        cocina.textosComandaProductos.emplace_back(it.key(), texto);
    }
    // Product order, so the stored map does not depend on the hash.
    std::sort(cocina.textosComandaProductos.begin(), cocina.textosComandaProductos.end());
    cocina.activa = _editada ? _editada->activa : true;
    cocina.creadoEn = _editada ? _editada->creadoEn : QDateTime::currentDateTime();
    cocina = cocina.normalizada();

    const bool nueva = !_editada;
    QFuture<void> guardado = nueva ? _s.printers->addCocina(cocina) : _s.printers->updateCocina(cocina, this);
    return guardarCon(guardado, QStringLiteral("Error al guardar la cocina: "), [this, cocina, nueva] {
        SnackBar::show(
            this, nueva ? QStringLiteral("Cocina creada con éxito") : QStringLiteral("Cocina actualizada con éxito"),
            SnackBar::Kind::success);
        emit guardada(cocina);
    });
}

} // namespace korvel::ui
