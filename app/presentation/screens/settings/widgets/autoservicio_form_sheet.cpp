#include "app/presentation/screens/settings/widgets/autoservicio_form_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionAutoservicio;
using domain::PrinterConfig;
using theme::Rol;

namespace {

QLabel* explicacion(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    return l;
}

} // namespace

AutoservicioFormSheet::AutoservicioFormSheet(ImpresorasServicios servicios,
                                             std::optional<EstacionAutoservicio> estacion, QWidget* parent)
    : HojaFormularioEstacion({QStringLiteral("Autoservicio"), QStringLiteral("Autoservicio"), QStringLiteral("Nuevo")},
                             std::move(servicios), std::move(estacion), parent) {
    if (_editada) {
        if (_editada->impresora) {
            _idImpresora = _editada->impresora->id;
        }
        _idMesa = _editada->idMesa;
        _nombreMesa = _editada->nombreMesa;
    }
    QVBoxLayout* col = columna();

    _nombre = ponerNombreEstacion(col, this, QStringLiteral("NOMBRE DE LA ESTACIÓN"),
                                  QStringLiteral("Ej: Kiosco Entrada, Tablet Mesa 4"),
                                  QStringLiteral("Ingresa un nombre (ej: Kiosco Entrada, Tablet Mesa 1)"));

    col->addWidget(etiquetaCampo(QStringLiteral("MODO Y MESA ASIGNADA"), this));
    _cajaMesa = new QWidget(this);
    _cajaMesa->setObjectName(QStringLiteral("cajaMesaAutoservicio"));
    _cajaMesa->setAttribute(Qt::WA_StyledBackground, true);
    _cajaMesa->setCursor(Qt::PointingHandCursor);
    _cajaMesa->installEventFilter(this);
    construirCajaMesa();
    col->addWidget(_cajaMesa);

    auto* cajaImpresora = new QWidget(this);
    cajaImpresora->setObjectName(QStringLiteral("cajaImpresoraAutoservicio"));
    theme::aplicarEstilo(cajaImpresora, theme::Estilo::tarjeta);
    auto* impCol = new QVBoxLayout(cajaImpresora);
    auto* filaImp = new QHBoxLayout;
    filaImp->addWidget(etiquetaCampo(QStringLiteral("IMPRESORA TICKET DE ESPERA"), cajaImpresora), 1);
    _interruptor = new ToggleSwitch(cajaImpresora);
    _interruptor->setObjectName(QStringLiteral("interruptorImpresoraAutoservicio"));
    _interruptor->setAccent(theme::color(Rol::primarioClaro));
    _interruptor->setChecked(_editada && _editada->tieneImpresora);
    connect(_interruptor, &ToggleSwitch::toggled, this, [this](bool encendido) {
        const auto todas = _s.printers ? _s.printers->printers() : std::vector<PrinterConfig>();
        if (encendido && (!_idImpresora || _idImpresora->isEmpty()) && !todas.empty()) {
            _idImpresora = todas.front().id;
        }
        refrescarImpresora();
    });
    filaImp->addWidget(_interruptor);
    impCol->addLayout(filaImp);
    impCol->addWidget(explicacion(QStringLiteral("Si la activas, al terminar su pedido el cliente verá el botón "
                                                 "[Imprimir] junto a la opción de tomar foto."),
                                  cajaImpresora));
    _impresoraCuerpo = new QWidget(cajaImpresora);
    auto* cuerpoImp = new QVBoxLayout(_impresoraCuerpo);
    cuerpoImp->setContentsMargins(0, 0, 0, 0);
    _lista = new QComboBox(_impresoraCuerpo);
    _lista->setObjectName(QStringLiteral("listaImpresorasAutoservicio"));
    _lista->setMinimumHeight(44);
    _lista->setToolTip(QStringLiteral("Seleccionar impresora"));
    theme::aplicarEstilo(_lista, theme::Estilo::campo);
    connect(_lista, &QComboBox::activated, this, [this](int i) {
        const QString id = _lista->itemData(i).toString();
        if (!id.isEmpty()) {
            _idImpresora = id;
            refrescarImpresora();
        }
    });
    cuerpoImp->addWidget(etiquetaCampo(QStringLiteral("Seleccionar impresora"), _impresoraCuerpo));
    cuerpoImp->addWidget(_lista);
    _probar = new QPushButton(QStringLiteral("Probar impresora"), _impresoraCuerpo);
    _probar->setObjectName(QStringLiteral("probarImpresoraAutoservicio"));
    _probar->setMinimumHeight(44);
    _probar->setIcon(core::MaterialIcon("print").icon(18, theme::color(Rol::primario)));
    theme::aplicarEstilo(_probar, theme::Estilo::botonSecundario);
    connect(_probar, &QPushButton::clicked, this, [this] { (void)probarImpresora(); });
    cuerpoImp->addWidget(_probar);
    _sinImpresoras = new QLabel(QStringLiteral("No hay impresoras térmicas configuradas. Ve a Ajustes > Impresoras "
                                               "para agregar una."),
                                _impresoraCuerpo);
    _sinImpresoras->setObjectName(QStringLiteral("sinImpresorasAutoservicio"));
    _sinImpresoras->setWordWrap(true);
    _sinImpresoras->setStyleSheet(theme::hoja("font-size: 12px; color: @peligroFuerte;"));
    cuerpoImp->addWidget(_sinImpresoras);
    impCol->addWidget(_impresoraCuerpo);
    col->addWidget(cajaImpresora);

    auto* cajaEquipo = new QWidget(this);
    cajaEquipo->setObjectName(QStringLiteral("cajaEsteEquipo"));
    theme::aplicarEstilo(cajaEquipo, theme::Estilo::tarjeta);
    auto* filaEquipo = new QHBoxLayout(cajaEquipo);
    auto* textosEquipo = new QVBoxLayout;
    auto* tituloEquipo = new QLabel(QStringLiteral("Usar este equipo como Autoservicio"), cajaEquipo);
    tituloEquipo->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    textosEquipo->addWidget(tituloEquipo);
    textosEquipo->addWidget(explicacion(QStringLiteral("Habilita el arranque directo en modo Autoservicio desde la "
                                                       "pantalla de PIN sin crear empleado."),
                                        cajaEquipo));
    filaEquipo->addLayout(textosEquipo, 1);
    _esteEquipo = new ToggleSwitch(cajaEquipo);
    _esteEquipo->setObjectName(QStringLiteral("interruptorEsteEquipo"));
    _esteEquipo->setAccent(theme::color(Rol::exito));
    filaEquipo->addWidget(_esteEquipo);
    col->addWidget(cajaEquipo);
    col->addStretch(1);

    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, &AutoservicioFormSheet::refrescarImpresora);
    }
    refrescarMesa();
    refrescarImpresora();
    // After the first frame: this device's pin and a first printer to offer.
    QTimer::singleShot(0, this, [this] {
        if (!_s.printers) {
            return;
        }
        const auto pin = _s.printers->localAutoservicio();
        if (_editada && pin && pin->id == _editada->id) {
            _esteEquipo->setChecked(true);
        }
        const auto todas = _s.printers->printers();
        if ((!_idImpresora || _idImpresora->isEmpty()) && !todas.empty()) {
            _idImpresora = impresoraPorDefecto(todas);
        }
        refrescarImpresora();
    });
}

bool AutoservicioFormSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _cajaMesa && event->type() == QEvent::MouseButtonRelease) {
        elegirMesa();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AutoservicioFormSheet::construirCajaMesa() {
    auto* fila = new QHBoxLayout(_cajaMesa);
    fila->setContentsMargins(12, 10, 12, 10);
    _iconoMesa = new QLabel(_cajaMesa);
    fila->addWidget(_iconoMesa);
    auto* textos = new QVBoxLayout;
    _tituloMesa = new QLabel(_cajaMesa);
    _tituloMesa->setObjectName(QStringLiteral("tituloMesaAutoservicio"));
    _tituloMesa->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    textos->addWidget(_tituloMesa);
    _explicaMesa = explicacion(QString(), _cajaMesa);
    textos->addWidget(_explicaMesa);
    fila->addLayout(textos, 1);
    _aGeneral = new QToolButton(_cajaMesa);
    _aGeneral->setObjectName(QStringLiteral("cambiarAGeneral"));
    _aGeneral->setToolTip(QStringLiteral("Cambiar a General"));
    _aGeneral->setAutoRaise(true);
    _aGeneral->setMinimumSize(44, 44);
    _aGeneral->setIcon(core::MaterialIcon("close").icon(20, theme::color(Rol::peligro)));
    connect(_aGeneral, &QToolButton::clicked, this, [this] {
        _idMesa.reset();
        _nombreMesa.reset();
        refrescarMesa();
    });
    fila->addWidget(_aGeneral);
    _chevronMesa = new QLabel(_cajaMesa);
    _chevronMesa->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, theme::color(Rol::textoApagado)));
    fila->addWidget(_chevronMesa);
}

void AutoservicioFormSheet::refrescarMesa() {
    const bool conMesa = _idMesa && !_idMesa->isEmpty();
    _cajaMesa->setStyleSheet(
        (conMesa ? theme::hoja("QWidget#cajaMesaAutoservicio { background: @exitoFondo; border: 1px solid @exitoBorde; "
                               "border-radius: 12px; }")
                 : theme::hoja("QWidget#cajaMesaAutoservicio { background: @superficie; border: 1px solid @borde; "
                               "border-radius: 12px; }")));
    _iconoMesa->setPixmap(conMesa ? core::MaterialIcon("table_restaurant").pixmap(24, theme::color(Rol::exito))
                                  : core::MaterialIcon("tablet_mac").pixmap(24, theme::color(Rol::primario)));
    _tituloMesa->setText(conMesa ? QStringLiteral("Mesa asignada: ") + _nombreMesa.value_or(*_idMesa)
                                 : QStringLiteral("General (Entrada / Kiosco)"));
    _explicaMesa->setText(conMesa
                              ? QStringLiteral("Al confirmar, notifica al cajero indicando esta mesa; al aceptar el "
                                               "cajero se manda a cocina.")
                              : QStringLiteral("El cliente recibe su folio (foto o Ticket de Espera) y cocina "
                                               "recibe hasta que pague en caja."));
    _aGeneral->setVisible(conMesa);
    _chevronMesa->setVisible(!conMesa);
}

void AutoservicioFormSheet::elegirMesa() {
    if (!_s.elegirMesa) {
        return;
    }
    QPointer<AutoservicioFormSheet> yo(this);
    _s.elegirMesa(this, [yo](const std::optional<std::pair<QString, QString>>& elegida) {
        if (yo) {
            yo->aplicarMesaElegida(elegida);
        }
    });
}

void AutoservicioFormSheet::aplicarMesaElegida(const std::optional<std::pair<QString, QString>>& elegida) {
    if (!elegida) {
        return;
    }
    if (elegida->first == QStringLiteral("CLEAR")) {
        _idMesa.reset();
        _nombreMesa.reset();
    } else {
        _idMesa = elegida->first;
        _nombreMesa = elegida->second;
    }
    refrescarMesa();
}

std::optional<PrinterConfig> AutoservicioFormSheet::impresoraResuelta() const {
    const auto todas = _s.printers ? _s.printers->printers() : std::vector<PrinterConfig>();
    if (_idImpresora) {
        for (const PrinterConfig& p : todas) {
            if (p.id == *_idImpresora) {
                return p;
            }
        }
    }
    if (_editada && _editada->impresora) {
        return _editada->impresora;
    }
    return std::nullopt;
}

void AutoservicioFormSheet::refrescarImpresora() {
    const bool encendido = _interruptor->isChecked();
    if (_impresoraCuerpo->isVisibleTo(this) != encendido) {
        _impresoraCuerpo->setVisible(encendido);
        // The sheet follows the printer box's new height once the layout has taken it.
        QTimer::singleShot(0, this, [this] {
            if (auto* hoja = BottomSheet::of(this)) {
                hoja->fitContent();
            }
        });
    }
    const auto todas = _s.printers ? _s.printers->printers() : std::vector<PrinterConfig>();
    _lista->clear();
    int elegida = 0;
    for (int i = 0; i < static_cast<int>(todas.size()); ++i) {
        const PrinterConfig& p = todas[static_cast<std::size_t>(i)];
        _lista->addItem(iconoTipoImpresora(p.type).icon(18, theme::color(Rol::textoSecundario)),
                        etiquetaImpresoraConTipo(p), p.id);
        if (_idImpresora && p.id == *_idImpresora) {
            elegida = i;
        }
    }
    _lista->setCurrentIndex(todas.empty() ? -1 : elegida);
    _lista->setVisible(!todas.empty());
    _sinImpresoras->setVisible(todas.empty());
    _probar->setVisible(!todas.empty() && impresoraResuelta().has_value());
    _probar->setEnabled(!_probando);
    _probar->setText(_probando ? QStringLiteral("Probando…") : QStringLiteral("Probar impresora"));
}

QFuture<void> AutoservicioFormSheet::probarImpresora() {
    const auto impresora = impresoraResuelta();
    if (!impresora || _probando || !_s.printers) {
        return {};
    }
    _probando = true;
    refrescarImpresora();
    PruebaImpresion prueba;
    prueba.titulo = QStringLiteral("PRUEBA AUTOSERVICIO");
    const QString nombre = _nombre->text().trimmed().toUpper();
    prueba.empleadoNombre = nombre.isEmpty() ? QStringLiteral("AUTOSERVICIO") : nombre;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    QPointer<AutoservicioFormSheet> yo(this);
    QWidget* ancla = window();
    QPointer<QWidget> anclaViva(ancla);
    _s.printers->sendTestPrint(*impresora, prueba)
        .then(_s.printers.get(), [yo, anclaViva, promesa](const data::PrintResult& r) {
            QWidget* donde = yo ? static_cast<QWidget*>(yo.data()) : anclaViva.data();
            if (donde != nullptr) {
                if (r.impreso()) {
                    SnackBar::show(donde, QStringLiteral("Prueba de impresión enviada exitosamente."),
                                   SnackBar::Kind::success, 4000);
                } else {
                    SnackBar::show(donde, QStringLiteral("Error al conectar con la impresora: ") + r.motivo,
                                   SnackBar::Kind::error);
                }
            }
            if (yo) {
                yo->_probando = false;
                yo->refrescarImpresora();
            }
            promesa->finish();
        });
    return salida;
}

QFuture<void> AutoservicioFormSheet::guardar() {
    const QString nombre = nombreParaGuardar();
    if (nombre.isEmpty()) {
        return {};
    }
    std::optional<PrinterConfig> impresora;
    if (_interruptor->isChecked()) {
        if (!_idImpresora || _idImpresora->isEmpty()) {
            SnackBar::show(this, QStringLiteral("Selecciona una impresora para el Ticket de Espera."),
                           SnackBar::Kind::error, 4000);
            return {};
        }
        impresora = impresoraResuelta();
        if (impresora) {
            impresora->role = domain::PrinterRole::cajero;
        }
    }
    EstacionAutoservicio e;
    sellar(e);
    e.nombre = nombre;
    e.tieneImpresora = _interruptor->isChecked();
    e.impresora = impresora;
    e.idMesa = _idMesa;
    e.nombreMesa = _nombreMesa;

    const bool nueva = !_editada;
    const bool fijar = _esteEquipo->isChecked();
    const auto pin = _s.printers->localAutoservicio();
    const bool soltar = !fijar && _editada && pin && pin->id == _editada->id;
    return guardarCon(nueva ? _s.printers->addAutoservicio(e) : _s.printers->updateAutoservicio(e),
                      QStringLiteral("Error al guardar estación: "), [this, e, nueva, fijar, soltar] {
                          if (fijar) {
                              _s.printers->setLocalAutoservicio(e.id);
                          } else if (soltar) {
                              _s.printers->setLocalAutoservicio(std::nullopt);
                          }
                          SnackBar::show(this,
                                         nueva ? QStringLiteral("Estación de Autoservicio creada")
                                               : QStringLiteral("Estación de Autoservicio actualizada"),
                                         SnackBar::Kind::success);
                          emit guardada(e);
                      });
}

} // namespace korvel::ui
