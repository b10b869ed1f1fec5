/*
 * Builds the bottom sheet where a printer is added or edited, and the shared dialog flow for
 * deleting one. User actions change the form's fields (type, paper width, address, search results,
 * test state) and then call reconstruir, which redraws the changing parts from those fields and
 * from the printers provider. Provider changes arrive through its changed signal and end in the
 * same redraw. Testing and saving both pass validar first, then build a PrinterConfig and give it
 * to the provider, whose future reports back. Those replies may come after the sheet is gone, so
 * their handlers hold the form through a QPointer and test it before use.
 */
#include "app/presentation/screens/settings/widgets/impresora_form_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterType;
using theme::Rol;

namespace {

// These two names do double duty: they title a found device that reports no name, and
// elegirDispositivo compares the name field with them to tell an automatic name from one the user
// typed. Changing the text in only one of those uses would break that comparison.
const QString kUsbGenerica = QStringLiteral("Impresora USB");
const QString kBtGenerica = QStringLiteral("Impresora Bluetooth");

QLabel* etiqueta(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    return l;
}

QListWidget* lista(const QString& nombre, QWidget* padre) {
    auto* l = new QListWidget(padre);
    l->setObjectName(nombre);
    l->setFrameShape(QFrame::NoFrame);
    l->setStyleSheet(
        theme::hoja("QListWidget { background: @superficieTenue; border: 1px solid @borde; border-radius: 10px; }"
                    "QListWidget::item { padding: 6px 10px; color: @textoPrincipal; }"
                    "QListWidget::item:selected { background: @primarioFondo; color: @primario; }"));
    return l;
}

// "<title>\n<subtitle>" with a check mark when it is the chosen one.
QListWidgetItem* fila(QListWidget* lista, const QString& titulo, const QString& subtitulo, bool elegida) {
    // Passing the list to the constructor appends the item and makes the list its owner, so the
    // clear() calls in reconstruir also delete it. Row order is therefore creation order, which
    // the click handlers rely on to turn a row into an index.
    auto* item = new QListWidgetItem(subtitulo.isEmpty() ? titulo : titulo + u'\n' + subtitulo, lista);
    if (elegida) {
        item->setIcon(core::MaterialIcon("check_circle").icon(20, theme::color(Rol::primario)));
    }
    QFont f = item->font();
    f.setBold(elegida);
    item->setFont(f);
    return item;
}

} // namespace

// Deletion has two outcomes. With linked stations it only explains why it is refused, and
// alConfirmar is dropped without being called; with an empty list it asks for confirmation and
// hands the callback on. Callers must therefore do the removal inside alConfirmar and not after
// this call, which returns without waiting for an answer.
void confirmarEliminarImpresora(QWidget* padre, const QString& nombre, const QStringList& vinculadas,
                                std::function<void()> alConfirmar) {
    if (!vinculadas.isEmpty()) {
        auto* caja = new QMessageBox(padre);
        caja->setObjectName(QStringLiteral("dialogoNoSePuedeEliminar"));
        // open() returns at once, so nobody is left holding the box to delete it; this attribute
        // frees it when it closes.
        caja->setAttribute(Qt::WA_DeleteOnClose);
        caja->setIcon(QMessageBox::Warning);
        caja->setWindowTitle(QStringLiteral("No se puede eliminar"));
        caja->setText(QStringLiteral("No se puede eliminar la impresora \"%1\" porque está vinculada a una estación "
                                     "de cocina o caja activa:")
                          .arg(nombre));
        QStringList lineas;
        // One bullet per station, so two linked stations give two lines under the main text,
        // followed by how to unlink them.
        for (const QString& v : vinculadas) {
            lineas << QStringLiteral("• ") + v;
        }
        caja->setInformativeText(lineas.join(u'\n') +
                                 QStringLiteral("\n\nPara eliminarla, primero debes desvincularla o seleccionar otra "
                                                "impresora en la pestaña de Cocinas o Cajas."));
        auto* entendido = caja->addButton(QStringLiteral("Entendido"), QMessageBox::AcceptRole);
        entendido->setObjectName(QStringLiteral("entendidoNoSePuedeEliminar"));
        theme::aplicarEstilo(entendido, theme::Estilo::botonPrimario);
        caja->open();
        return;
    }
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("dialogoEliminarImpresora");
    c.nombreNo = QStringLiteral("cancelarEliminarImpresora");
    c.nombreSi = QStringLiteral("confirmarEliminarImpresora");
    c.titulo = QStringLiteral("Eliminar Impresora");
    c.texto = QStringLiteral("¿Estás seguro de que deseas eliminar la impresora \"%1\"? Esta acción no se puede "
                             "deshacer.")
                  .arg(nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    confirmarAccion(padre, c, std::move(alConfirmar));
}

// The form is created without a parent and then handed to the sheet as its content, so the redraw
// made by the constructor runs before any sheet surrounds it. Without a printer the form adds a
// new one; with one it edits it.
ImpresoraFormSheet* ImpresoraFormSheet::show(QWidget* contexto, ImpresorasServicios servicios,
                                             std::optional<PrinterConfig> impresora) {
    auto* form = new ImpresoraFormSheet(std::move(servicios), std::move(impresora));
    BottomSheet::Options opciones;
    opciones.maxWidth = 560;
    opciones.maxHeightFactor = 0.9;
    BottomSheet::show(contexto, form, opciones);
    return form;
}

bool ImpresoraFormSheet::esLoopback(const QString& direccion) {
    const QString d = direccion.trimmed().toLower();
    return d == QStringLiteral("127.0.0.1") || d == QStringLiteral("localhost") || d == QStringLiteral("0.0.0.0") ||
           d == QStringLiteral("::1");
}

QString ImpresoraFormSheet::textoFalloPrueba(const data::PrintResult& r, PrinterType tipo, const QString& direccion,
                                             int puerto) {
    const QString detalle = r.motivo.isEmpty() ? QStringLiteral("sin respuesta de la impresora") : r.motivo;
    const QString destino = direccion + u':' + QString::number(puerto);
    // The two-argument arg() fills both places in one pass, so a "%1" inside the printer's own
    // message is left as it is and not replaced.
    if (tipo == PrinterType::network && esLoopback(direccion)) {
        return QStringLiteral("No se pudo conectar a %1. \"127.0.0.1\" apunta a este mismo dispositivo; usa la IP "
                              "local real de la impresora o de la PC en el Wi-Fi (ej. 192.168.1.x).\nDetalle: %2")
            .arg(destino, detalle);
    }
    // A refusal carries its own message; anything else is a connection that never answered.
    if (tipo == PrinterType::network && !r.rechazo) {
        return QStringLiteral("Sin respuesta en %1. Verifica que la impresora esté encendida, en la misma red Wi-Fi y "
                              "con el puerto abierto.\nDetalle: %2")
            .arg(destino, detalle);
    }
    return QStringLiteral("Fallo en la prueba: ") + detalle;
}

ImpresoraFormSheet::ImpresoraFormSheet(ImpresorasServicios servicios, std::optional<PrinterConfig> impresora,
                                       QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _editada(std::move(impresora)) {
    setObjectName(QStringLiteral("ImpresoraFormSheet"));
    // The working copies start from the saved printer and change as the user picks, while _editada
    // keeps the saved values. The name has no working copy; it lives in its text field.
    if (_editada) {
        _type = _editada->type;
        _address = _editada->address;
        _port = _editada->port;
        _paperWidth = _editada->paperWidth;
    } else {
        // Matches what cambiarTipo sets for every type but Bluetooth, so a new form starts with
        // the same width that tapping USB would give.
        _paperWidth = QStringLiteral("80mm");
    }
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(20, 8, 20, 20);
    exterior->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* titulo = new QLabel(_editada ? QStringLiteral("EDITAR IMPRESORA") : QStringLiteral("NUEVA IMPRESORA"), this);
    titulo->setObjectName(QStringLiteral("tituloImpresoraForm"));
    titulo->setStyleSheet(theme::hoja("font-size: 16px; font-weight: 800; color: @textoPrincipal;"));
    cabecera->addWidget(titulo, 1);
    auto* cerrarBoton = new QPushButton(this);
    cerrarBoton->setObjectName(QStringLiteral("cerrarImpresoraForm"));
    cerrarBoton->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoApagado)));
    cerrarBoton->setMinimumSize(44, 44);
    cerrarBoton->setToolTip(QStringLiteral("Cerrar"));
    theme::aplicarEstilo(cerrarBoton, theme::Estilo::botonDiscreto);
    connect(cerrarBoton, &QPushButton::clicked, this, &ImpresoraFormSheet::cerrar);
    cabecera->addWidget(cerrarBoton);
    exterior->addLayout(cabecera);

    // Everything between the title and the buttons scrolls.
    _cuerpo = new QWidget(this);
    auto* col = new QVBoxLayout(_cuerpo);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(10);
    _scroll = areaDesplazable(_cuerpo, QStringLiteral("cuerpoImpresoraForm"));
    // The sheet's white shows through the scrolling body.
    _scroll->setStyleSheet(QStringLiteral("#cuerpoImpresoraForm, #cuerpoImpresoraForm > QWidget > QWidget { "
                                          "background: transparent; }"));
    exterior->addWidget(_scroll, 1);

    col->addWidget(etiqueta(QStringLiteral("Nombre de la Impresora"), this));
    _nombre = new QLineEdit(_editada ? _editada->name : QString(), this);
    _nombre->setObjectName(QStringLiteral("campoNombreImpresora"));
    _nombre->setPlaceholderText(QStringLiteral("Ej. Barra, Cocina Caliente, Caja"));
    _nombre->setMinimumHeight(44);
    col->addWidget(_nombre);
    _errorNombre = errorCampo(QStringLiteral("errorNombreImpresora"));
    col->addWidget(_errorNombre);

    // Builds one row of mutually exclusive buttons and records each value with its button in
    // destino, which is how reconstruir, botonTipo and botonPapel find them later. It is generic
    // because the connection type is an enum and the paper width a string.
    const auto segmentos = [this, col](const QString& rotulo, auto& destino, const auto& opciones, auto alElegir) {
        col->addWidget(etiqueta(rotulo, this));
        auto* fila = new QHBoxLayout;
        fila->setSpacing(8);
        auto* grupo = new QButtonGroup(this);
        for (const auto& [valor, texto, nombre] : opciones) {
            auto* b = botonEleccion(texto, nombre, Rol::primario);
            b->setParent(this);
            grupo->addButton(b);
            fila->addWidget(b, 1);
            destino.emplace_back(valor, b);
            // The handler and the value are copied into the connection, since this helper and its
            // loop variables are gone by the time of a click. It listens to clicked and not
            // toggled, so the setChecked calls in reconstruir do not come back here and loop.
            connect(b, &QPushButton::clicked, this, [alElegir, valor = valor] { alElegir(valor); });
        }
        col->addLayout(fila);
    };
    using OpcionTipo = std::tuple<PrinterType, QString, QString>;
    segmentos(QStringLiteral("Tipo de Conexión"), _tipos,
              std::vector<OpcionTipo>{{PrinterType::network, QStringLiteral("Red Local (IP)"), "tipoRed"},
                                      {PrinterType::bluetooth, QStringLiteral("Bluetooth"), "tipoBluetooth"},
                                      {PrinterType::usb, QStringLiteral("USB"), "tipoUsb"}},
              [this](PrinterType t) { cambiarTipo(t); });
    using OpcionPapel = std::tuple<QString, QString, QString>;
    segmentos(QStringLiteral("Ancho de Papel / Formato"), _papeles,
              std::vector<OpcionPapel>{{"58mm", QStringLiteral("58 mm (Portátil / Mini)"), "papel58"},
                                       {"80mm", QStringLiteral("80 mm (Estándar)"), "papel80"}},
              [this](const QString& p) {
                  _paperWidth = p;
                  reconstruir();
              });

    // Network section.
    _seccionRed = new QWidget(this);
    auto* red = new QVBoxLayout(_seccionRed);
    red->setContentsMargins(0, 6, 0, 0);
    red->setSpacing(8);
    auto* cabeceraRed = new QHBoxLayout;
    cabeceraRed->addWidget(etiqueta(QStringLiteral("Conexión de Red (TCP/IP)"), _seccionRed), 1);
    _buscarRed = new QPushButton(QStringLiteral("Buscar Wi-Fi"), _seccionRed);
    _buscarRed->setObjectName(QStringLiteral("buscarWifi"));
    _buscarRed->setIcon(core::MaterialIcon("wifi_find").icon(18, theme::color(Rol::primario)));
    theme::aplicarEstilo(_buscarRed, theme::Estilo::botonSecundario);
    connect(_buscarRed, &QPushButton::clicked, this, &ImpresoraFormSheet::buscarEnRed);
    cabeceraRed->addWidget(_buscarRed);
    red->addLayout(cabeceraRed);
    auto* campos = new QHBoxLayout;
    auto* colIp = new QVBoxLayout;
    colIp->addWidget(etiqueta(QStringLiteral("Dirección IP"), _seccionRed));
    // Only a network printer fills this field. A USB or Bluetooth address would make no sense as
    // an IP, so switching such a printer to network starts with both fields blank and validar then
    // asks for them.
    _ip = new QLineEdit(_editada && _type == PrinterType::network ? _editada->address : QString(), _seccionRed);
    _ip->setObjectName(QStringLiteral("campoIpImpresora"));
    _ip->setPlaceholderText(QStringLiteral("Ej. 192.168.1.100"));
    _ip->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _ip->setMinimumHeight(44);
    // Connected after the initial text is set, so nothing redraws while later widgets are still
    // null. From then on each keystroke refreshes the loopback warning and the check mark in the
    // results.
    connect(_ip, &QLineEdit::textChanged, this, [this] { reconstruir(); });
    colIp->addWidget(_ip);
    _errorIp = errorCampo(QStringLiteral("errorIpImpresora"));
    colIp->addWidget(_errorIp);
    campos->addLayout(colIp, 2);
    auto* colPuerto = new QVBoxLayout;
    colPuerto->addWidget(etiqueta(QStringLiteral("Puerto"), _seccionRed));
    _puerto = new QLineEdit(_editada && _type == PrinterType::network ? QString::number(_editada->port) : QString(),
                            _seccionRed);
    _puerto->setObjectName(QStringLiteral("campoPuertoImpresora"));
    _puerto->setInputMethodHints(Qt::ImhDigitsOnly);
    _puerto->setMinimumHeight(44);
    // The port takes part in matching a search result, so editing it can move or remove the check
    // mark just as editing the IP does.
    connect(_puerto, &QLineEdit::textChanged, this, [this] { reconstruir(); });
    colPuerto->addWidget(_puerto);
    _errorPuerto = errorCampo(QStringLiteral("errorPuertoImpresora"));
    colPuerto->addWidget(_errorPuerto);
    campos->addLayout(colPuerto, 1);
    red->addLayout(campos);
    _avisoLoopback = new QLabel(
        QStringLiteral("127.0.0.1 (localhost) apunta a este mismo dispositivo. Los demás teléfonos en la red no podrán "
                       "conectar directo a esa IP; usa la IP local en Wi-Fi (ej. 192.168.x.x)."),
        _seccionRed);
    _avisoLoopback->setObjectName(QStringLiteral("avisoLoopback"));
    _avisoLoopback->setWordWrap(true);
    theme::aplicarEstilo(_avisoLoopback, theme::Estilo::avisoAdvertencia);
    red->addWidget(_avisoLoopback);
    _red = lista(QStringLiteral("resultadosRed"), _seccionRed);
    _red->setMaximumHeight(140);
    // The row number is read before the call because choosing a result redraws the list, which
    // deletes the clicked item. The item pointer must not be used after that.
    connect(_red, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { elegirResultadoRed(_red->row(item)); });
    red->addWidget(_red);
    col->addWidget(_seccionRed);

    // USB and Bluetooth section.
    _seccionDispositivos = new QWidget(this);
    auto* disp = new QVBoxLayout(_seccionDispositivos);
    disp->setContentsMargins(0, 6, 0, 0);
    disp->setSpacing(8);
    auto* cabeceraDisp = new QHBoxLayout;
    _tituloDispositivos = etiqueta(QString(), _seccionDispositivos);
    cabeceraDisp->addWidget(_tituloDispositivos, 1);
    _escanear = new QPushButton(_seccionDispositivos);
    _escanear->setObjectName(QStringLiteral("escanearDispositivos"));
    theme::aplicarEstilo(_escanear, theme::Estilo::botonSecundario);
    // One button both starts and stops. The provider's scanning state decides which, and the
    // selected type decides whether that applies to USB or Bluetooth; the button is only visible
    // for those two types.
    connect(_escanear, &QPushButton::clicked, this, [this] {
        if (!_s.printers) {
            return;
        }
        if (_s.printers->isScanning()) {
            _type == PrinterType::usb ? _s.printers->stopUsbScan() : _s.printers->stopBluetoothScan();
        } else {
            _type == PrinterType::usb ? _s.printers->startUsbScan() : _s.printers->startBluetoothScan();
        }
        reconstruir();
    });
    cabeceraDisp->addWidget(_escanear);
    disp->addLayout(cabeceraDisp);
    _dispositivos = lista(QStringLiteral("listaDispositivos"), _seccionDispositivos);
    _dispositivos->setFixedHeight(150);
    // As with the network results, only the row is passed on, because the redraw that follows
    // deletes the item.
    connect(_dispositivos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { elegirDispositivo(_dispositivos->row(item)); });
    disp->addWidget(_dispositivos);
    _vacioDispositivos = new QLabel(_seccionDispositivos);
    _vacioDispositivos->setObjectName(QStringLiteral("vacioDispositivos"));
    _vacioDispositivos->setStyleSheet(theme::hoja("color: @textoApagado; font-size: 13px;"));
    disp->addWidget(_vacioDispositivos);
    col->addWidget(_seccionDispositivos);

    _probar = new QPushButton(QStringLiteral("Probar Impresión"), this);
    _probar->setObjectName(QStringLiteral("probarImpresion"));
    _probar->setMinimumHeight(44);
    _probar->setIcon(core::MaterialIcon("print").icon(18, theme::color(Rol::primario)));
    theme::aplicarEstilo(_probar, theme::Estilo::botonSecundario);
    // probar returns a future so that a caller can wait for the outcome; the button has no use for
    // it and discards it on purpose.
    connect(_probar, &QPushButton::clicked, this, [this] { (void)probar(); });
    col->addWidget(_probar);
    _mensaje = new QLabel(this);
    _mensaje->setObjectName(QStringLiteral("mensajePrueba"));
    _mensaje->setWordWrap(true);
    col->addWidget(_mensaje);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    // A new printer has nothing stored to delete, so the button is made only when editing. The row
    // sits in the outer layout, outside the scrolling body, and stays visible however long the
    // form is.
    if (_editada) {
        _eliminar = new QPushButton(QStringLiteral("Eliminar"), this);
        _eliminar->setObjectName(QStringLiteral("eliminarImpresora"));
        _eliminar->setMinimumHeight(48);
        _eliminar->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @peligro; border: 1px "
                                             "solid @peligro; border-radius: 12px; font-weight: 700; }"));
        connect(_eliminar, &QPushButton::clicked, this, &ImpresoraFormSheet::eliminar);
        botones->addWidget(_eliminar, 1);
    }
    _guardar = new QPushButton(QStringLiteral("Guardar Impresora"), this);
    _guardar->setObjectName(QStringLiteral("guardarImpresora"));
    _guardar->setMinimumHeight(48);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    connect(_guardar, &QPushButton::clicked, this, [this] { (void)guardar(); });
    botones->addWidget(_guardar, 2);
    col->addStretch(1);
    exterior->addLayout(botones);

    // Scan progress and found devices reach the screen through this signal. Using the form as
    // context ends the connection when the form is destroyed.
    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, [this] { reconstruir(); });
    }
    // First full draw, which sets section visibility, checked buttons and texts. It has to come
    // after every widget above exists, since reconstruir uses them without null checks.
    reconstruir();
    if (!_editada) {
        // A new printer starts as USB: its scan starts after the first frame.
        QTimer::singleShot(0, this, [this] {
            // The type is tested again when the timer fires, because the user or a caller may have
            // switched it by then and cambiarTipo would already have dealt with scanning. The
            // timer is dropped if the form dies first.
            if (_s.printers && _type == PrinterType::usb) {
                _s.printers->startUsbScan();
            }
        });
    }
}

QSize ImpresoraFormSheet::sizeHint() const {
    // As tall as the whole form: the sheet shows all of it when the window has room.
    QSize h = QWidget::sizeHint();
    // Swaps the scroll area's own hint for that of its content. If the layout asks for 400, of
    // which the scroll area is 200, and the body wants 500, the result is 400 + 500 - 200 = 700.
    h.rheight() += _cuerpo->sizeHint().height() - _scroll->sizeHint().height();
    return h;
}

// Looks up the button of a type in the list filled by the constructor; null if that type was not
// offered.
QPushButton* ImpresoraFormSheet::botonTipo(PrinterType tipo) const {
    for (const auto& [t, b] : _tipos) {
        if (t == tipo) {
            return b;
        }
    }
    return nullptr;
}

// Null for a width without a button, such as "72mm", so callers must check the result.
QPushButton* ImpresoraFormSheet::botonPapel(const QString& ancho) const {
    for (const auto& [p, b] : _papeles) {
        if (p == ancho) {
            return b;
        }
    }
    return nullptr;
}

// Switches the connection type and moves scanning along with it. For a new printer it also resets
// the paper to the type's usual width, replacing an earlier choice: picking 58 mm under USB and
// then tapping network gives 80 mm. An edited printer keeps its width.
void ImpresoraFormSheet::cambiarTipo(PrinterType tipo) {
    _type = tipo;
    if (!_editada) {
        _paperWidth = tipo == PrinterType::bluetooth ? QStringLiteral("58mm") : QStringLiteral("80mm");
    }
    if (_s.printers) {
        // Both scans are stopped before one is started, so the results of the type just left do
        // not keep coming in. Network starts nothing here; its search waits for its own button.
        _s.printers->stopUsbScan();
        _s.printers->stopBluetoothScan();
        if (tipo == PrinterType::usb) {
            _s.printers->startUsbScan();
        } else if (tipo == PrinterType::bluetooth) {
            _s.printers->startBluetoothScan();
        }
    }
    reconstruir();
}

// The single place that turns state into widgets. It may be called at any time after construction
// and as often as needed, so a method that changes a field read here must call it afterwards. It
// must not write to the IP or port fields, because their textChanged signal leads back here.
void ImpresoraFormSheet::reconstruir() {
    // In an exclusive group Qt ignores unchecking the checked button and unchecks it when another
    // is checked, so the order of this loop does not matter.
    for (const auto& [t, b] : _tipos) {
        b->setChecked(t == _type);
    }
    for (const auto& [p, b] : _papeles) {
        b->setChecked(p == _paperWidth);
    }
    const bool esRed = _type == PrinterType::network;
    _seccionRed->setVisible(esRed);
    _seccionDispositivos->setVisible(!esRed);

    _buscarRed->setEnabled(!_buscando);
    _buscarRed->setText(_buscando ? QStringLiteral("Escaneando...") : QStringLiteral("Buscar Wi-Fi"));
    _avisoLoopback->setVisible(esLoopback(_ip->text()));
    _red->clear();
    for (const auto& r : _resultadosRed) {
        const bool elegida = r.ip == _ip->text().trimmed() && QString::number(r.port) == _puerto->text().trimmed();
        fila(_red, r.ip + u':' + QString::number(r.port), r.sourceLabel.value_or(QString()), elegida);
    }
    _red->setVisible(!_resultadosRed.empty());

    const bool usb = _type == PrinterType::usb;
    const bool escaneando = _s.printers && _s.printers->isScanning();
    _tituloDispositivos->setText(usb ? QStringLiteral("Dispositivos USB") : QStringLiteral("Dispositivos Bluetooth"));
    if (usb) {
        _escanear->setText(escaneando ? QStringLiteral("Buscando...") : QStringLiteral("Buscar USB"));
    } else {
        _escanear->setText(escaneando ? QStringLiteral("Escaneando...") : QStringLiteral("Escanear"));
    }
    _dispositivos->clear();
    // Rows are created in the order of scanResults(), without skipping any, because
    // elegirDispositivo uses the row as an index into that same list.
    const auto encontrados = _s.printers ? _s.printers->scanResults() : std::vector<DispositivoEncontrado>{};
    for (const DispositivoEncontrado& d : encontrados) {
        // A device without an address is identified by its name, the same rule elegirDispositivo
        // uses when storing it. For a device named "POS-58" with no address, title and identifier
        // are equal, so the second line is left out instead of repeating it.
        const QString identificador = d.address.isEmpty() ? d.name : d.address;
        const QString titulo = d.name.isEmpty() ? (usb ? kUsbGenerica : kBtGenerica) : d.name;
        fila(_dispositivos, titulo, identificador == titulo ? QString() : identificador,
             !_address.isEmpty() && (_address == identificador || _address == d.name));
    }
    _dispositivos->setVisible(!encontrados.empty());
    _vacioDispositivos->setVisible(encontrados.empty());
    if (usb) {
        _vacioDispositivos->setText(escaneando ? QStringLiteral("Buscando puertos USB...")
                                               : QStringLiteral("Haz tap en Buscar para listar impresoras USB."));
    } else {
        // Bluetooth can show a scan error here. A running scan takes precedence over it, and the
        // hint to start scanning appears only when there is neither.
        const QString error = _s.printers ? _s.printers->scanError() : QString();
        _vacioDispositivos->setText(escaneando         ? QStringLiteral("Buscando dispositivos...")
                                    : !error.isEmpty() ? error
                                                       : QStringLiteral("Haz tap en Escanear para buscar impresoras."));
    }

    _probar->setEnabled(!_probando);
    _probar->setText(_probando ? QStringLiteral("Probando...") : QStringLiteral("Probar Impresión"));
    // The message exists only once a test has finished; probar clears it when a new one starts, so
    // an old result is not shown beside a running test.
    _mensaje->setVisible(_textoPrueba.has_value());
    if (_textoPrueba) {
        _mensaje->setText((_pruebaExitosa ? QStringLiteral("✔ ") : QStringLiteral("✖ ")) + *_textoPrueba);
        _mensaje->setStyleSheet(
            _pruebaExitosa ? theme::hoja("background: @exitoFondo; color: @exitoTexto; border: 1px solid @exitoBorde; "
                                         "border-radius: 10px; padding: 10px;")
                           : theme::hoja("background: @peligroFondo; color: @peligroTexto; border: 1px solid "
                                         "@peligroBorde; border-radius: 10px; padding: 10px;"));
    }
    // Showing or hiding sections changes the form's height, so the sheet is asked to fit again.
    // During the constructor's draw there is no sheet around the form yet, hence the check.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

// Checks that the visible required fields are not blank. It does not look at the form of the IP,
// and a port that is not a number is handled by puertoEscrito.
bool ImpresoraFormSheet::validar() {
    bool ok = true;
    // Each check runs even after one has failed, so all missing fields are marked at once. Passing
    // an empty text clears an error left by an earlier attempt.
    const auto revisar = [&](QLabel* error, bool vacio, const QString& texto) {
        mostrarErrorCampo(error, vacio ? texto : QString());
        ok = ok && !vacio;
    };
    revisar(_errorNombre, _nombre->text().trimmed().isEmpty(), QStringLiteral("Ingresa un nombre"));
    const bool esRed = _type == PrinterType::network;
    // With esRed false the field counts as filled, so the hidden network fields cannot block a USB
    // or Bluetooth printer and their old errors are cleared.
    revisar(_errorIp, esRed && _ip->text().trimmed().isEmpty(), QStringLiteral("Ingresa una IP"));
    revisar(_errorPuerto, esRed && _puerto->text().trimmed().isEmpty(), QStringLiteral("Ingresa un puerto"));
    return ok;
}

// "9200" gives 9200, while text that is not an integer, such as "91a", gives 9100. Blank text
// would too, but validar stops that first for network printers.
int ImpresoraFormSheet::puertoEscrito() const {
    bool ok = false;
    const int puerto = _puerto->text().trimmed().toInt(&ok);
    return ok ? puerto : 9100;
}

void ImpresoraFormSheet::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

// Searches the local network without blocking the form. _buscando disables the button and makes a
// second call return at once, so both the success and the failure handler must clear it.
void ImpresoraFormSheet::buscarEnRed() {
    if (_buscando || !_s.printers) {
        return;
    }
    _buscando = true;
    reconstruir();
    bool ok = false;
    const int puerto = _puerto->text().trimmed().toInt(&ok);
    QPointer<ImpresoraFormSheet> yo(this);
    // A port that cannot be read is passed as no port, leaving the choice to the provider, instead
    // of the 9100 that puertoEscrito would put in its place.
    _s.printers->scanLanNetworkPrinters(ok ? std::optional(puerto) : std::nullopt)
        .then(this,
              [yo](const std::vector<PrintersProvider::EntradaEscaneoLan>& encontradas) {
                  if (!yo) {
                      return;
                  }
                  // Cleared before the results are set, because setResultadosRed redraws and would
                  // otherwise leave the button disabled and still reading "Escaneando...".
                  yo->_buscando = false;
                  yo->setResultadosRed(encontradas);
                  if (encontradas.empty()) {
                      SnackBar::show(yo,
                                     QStringLiteral("No se detectaron impresoras en el puerto 9100 en tu red Wi-Fi. "
                                                    "Puedes escribir la IP manualmente."),
                                     SnackBar::Kind::warning, 4000);
                  }
              })
        .onFailed(this, [yo] {
            if (yo) {
                yo->_buscando = false;
                // No results are set on failure, so the redraw has to be asked for here. The
                // results of an earlier search stay in the list.
                yo->reconstruir();
            }
        });
}

void ImpresoraFormSheet::setResultadosRed(std::vector<PrintersProvider::EntradaEscaneoLan> resultados) {
    _resultadosRed = std::move(resultados);
    reconstruir();
}

// Copies a found printer into the fields; nothing is saved until guardar. Rows outside the list
// are ignored, including the -1 that Qt returns for an unknown item.
void ImpresoraFormSheet::elegirResultadoRed(int fila) {
    if (fila < 0 || fila >= static_cast<int>(_resultadosRed.size())) {
        return;
    }
    const auto r = _resultadosRed[static_cast<std::size_t>(fila)];
    // Each setText that changes the text triggers a redraw by itself, the first with the new IP
    // and still the old port. The final reconstruir leaves the list right even if neither text
    // changed.
    _ip->setText(r.ip);
    _puerto->setText(QString::number(r.port));
    if (_nombre->text().trimmed().isEmpty()) {
        _nombre->setText(QStringLiteral("Impresora ") + r.ip);
    }
    reconstruir();
}

void ImpresoraFormSheet::elegirDispositivo(int fila) {
    if (!_s.printers) {
        return;
    }
    // Results are read again at click time, since the scan may still be running; the range check
    // covers a list that has become shorter.
    const auto encontrados = _s.printers->scanResults();
    if (fila < 0 || fila >= static_cast<int>(encontrados.size())) {
        return;
    }
    const DispositivoEncontrado d = encontrados[static_cast<std::size_t>(fila)];
    const QString generica = _type == PrinterType::usb ? kUsbGenerica : kBtGenerica;
    _address = d.address.isEmpty() ? d.name : d.address;
    const QString nombre = d.name.isEmpty() ? generica : d.name;
    const QString escrito = _nombre->text();
    // Replaces the name only if it is empty or one of the generic ones. After picking a nameless
    // device, picking "POS-58" updates the name, while a typed "Barra" stays. Both generic names
    // are checked because the type may have changed in between.
    if (escrito.isEmpty() || escrito == kUsbGenerica || escrito == kBtGenerica) {
        _nombre->setText(nombre);
    }
    reconstruir();
}

// Prints a test page with what is on screen, without saving it. If validation fails, there is no
// provider or a test is already running, it returns a finished future and sends nothing.
QFuture<void> ImpresoraFormSheet::probar() {
    if (!validar() || !_s.printers || _probando) {
        return QtFuture::makeReadyFuture();
    }
    _probando = true;
    _textoPrueba.reset();
    reconstruir();
    const bool esRed = _type == PrinterType::network;
    const QString direccion = esRed ? _ip->text().trimmed() : _address;
    const int puerto = esRed ? puertoEscrito() : _port;
    PrinterConfig temporal;
    // An edited printer is tested under its own id; a new one has none yet, so it gets a fixed
    // temporary id that guardar does not use.
    temporal.id = _editada ? _editada->id : QStringLiteral("test_temp");
    const QString nombre = _nombre->text().trimmed();
    temporal.name = nombre.isEmpty() ? QStringLiteral("Prueba") : nombre;
    temporal.type = _type;
    temporal.address = direccion;
    temporal.port = puerto;
    temporal.role = _editada ? _editada->role : domain::PrinterRole::mixta;
    // This terminal's own device: a USB or Bluetooth test never goes through a bridge.
    if (!esRed) {
        temporal.deviceId = _s.printers->deviceId();
    }
    temporal.paperWidth = _paperWidth;
    // Set whatever the saved state is, so a printer that is switched off can still be tested from
    // here.
    temporal.activa = true;
    PruebaImpresion prueba;
    prueba.titulo = QStringLiteral("PRUEBA DE CONEXIÓN");
    QPointer<ImpresoraFormSheet> yo(this);
    // The type, address and port are captured as sent. The fields stay editable during the test,
    // and a failure message must name the target that was tried, not what has been typed since.
    const PrinterType tipo = _type;
    return _s.printers->sendTestPrint(temporal, prueba)
        .then(this, [yo, tipo, direccion, puerto](const data::PrintResult& r) {
            if (!yo) {
                return;
            }
            yo->_probando = false;
            yo->_pruebaExitosa = r.impreso();
            if (r.impreso()) {
                yo->_textoPrueba = QStringLiteral("¡Prueba de impresión enviada exitosamente!");
                SnackBar::show(yo, QStringLiteral("Prueba de impresión enviada exitosamente"), SnackBar::Kind::success,
                               4000);
            } else {
                yo->_textoPrueba = textoFalloPrueba(r, tipo, direccion, puerto);
                SnackBar::show(yo, *yo->_textoPrueba, SnackBar::Kind::error, 4000);
            }
            yo->reconstruir();
        });
}

// Saves the form as a new printer or over the edited one. The sheet closes only after the
// provider's future succeeds.
QFuture<void> ImpresoraFormSheet::guardar() {
    if (!validar() || !_s.printers) {
        return QtFuture::makeReadyFuture();
    }
    const bool esRed = _type == PrinterType::network;
    // For network the typed values become the stored ones here. For USB and Bluetooth _address
    // already holds the device picked in elegirDispositivo.
    if (esRed) {
        _address = _ip->text().trimmed();
        _port = puertoEscrito();
    }
    // The record starts from defaults, so whatever the form does not show must be copied from
    // _editada below: role, the two employee ids and the active state. A field added to
    // PrinterConfig needs the same care, or editing will reset it.
    PrinterConfig p;
    p.id = _editada ? _editada->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    p.name = _nombre->text().trimmed();
    p.type = _type;
    p.address = _address;
    p.port = _port;
    p.role = _editada ? _editada->role : domain::PrinterRole::mixta;
    if (_editada) {
        p.idEmpleadoCocina = _editada->idEmpleadoCocina;
        p.idEmpleadoCajero = _editada->idEmpleadoCajero;
    }
    p.paperWidth = _paperWidth;
    if (!esRed) {
        // Editing keeps the terminal already recorded for the device; otherwise it is assigned to
        // this one. For a network printer the id and name of the terminal are left unset, also
        // when the printer used to be USB or Bluetooth.
        p.deviceId = _editada && _editada->deviceId ? _editada->deviceId : std::optional(_s.printers->deviceId());
        p.deviceName = _s.printers->lanDisplayName();
    }
    p.activa = _editada ? _editada->activa : true;
    const bool nueva = !_editada;
    auto guardado = nueva ? _s.printers->addPrinter(p) : _s.printers->updatePrinter(p);
    QPointer<ImpresoraFormSheet> yo(this);
    // Taken while the form is still inside its window, because the confirmation is shown after the
    // sheet closes and needs a widget that outlives it.
    QPointer<QWidget> ventana = window();
    // Blocks a second click while saving, which for a new printer would create another record with
    // another id. It is disabled before the handlers are attached, so re-enabling it on failure
    // comes afterwards.
    _guardar->setEnabled(false);
    return guardado
        .then(this,
              [yo, ventana, nueva] {
                  if (!yo) {
                      return;
                  }
                  yo->cerrar();
                  if (!ventana) {
                      return;
                  }
                  SnackBar::show(ventana,
                                 nueva ? QStringLiteral("Impresora agregada exitosamente")
                                       : QStringLiteral("Impresora actualizada exitosamente"),
                                 SnackBar::Kind::success, 2000);
              })
        .onFailed(this, [yo] {
            // The sheet stays open with everything typed.
            if (yo) {
                yo->_guardar->setEnabled(true);
            }
        });
}

// Does nothing for a printer not yet stored. The linked stations are looked up first, and if there
// are any, confirmarEliminarImpresora refuses and the handler below does not run.
void ImpresoraFormSheet::eliminar() {
    if (!_editada || !_s.printers) {
        return;
    }
    QPointer<ImpresoraFormSheet> yo(this);
    const QString id = _editada->id;
    // The id is captured by value and the form through a QPointer, because the dialog can be
    // answered much later, when the form may be gone; in that case nothing is removed.
    confirmarEliminarImpresora(this, _editada->name, _s.printers->getEstacionesVinculadas(id), [yo, id] {
        if (!yo) {
            return;
        }
        // The window is saved before closing for the same reason as in guardar: the notice has to
        // appear on something that remains after the sheet.
        QPointer<QWidget> ventana = yo->window();
        yo->_s.printers->removePrinter(id).then(yo.data(), [yo, ventana] {
            if (!yo) {
                return;
            }
            yo->cerrar();
            if (!ventana) {
                return;
            }
            SnackBar::show(ventana, QStringLiteral("Impresora eliminada exitosamente"), SnackBar::Kind::info, 2000);
        });
    });
}

} // namespace korvel::ui
