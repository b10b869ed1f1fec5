/*
 * Builds the receipt design tab: a card of switches with a logo row, and a simulated receipt, both
 * drawn from the printer settings. A click copies the current settings out of the printers holder,
 * changes the copy and hands it to saveSettings. The widgets are refreshed by actualizar, which
 * runs once at the end of the constructor and again on the changed signals of the observed
 * holders. One preview widget moves between a narrow and a wide layout as the tab is resized. A
 * picked logo is read, converted and written to the data folder before the settings learn its
 * path.
 */
#include "app/presentation/screens/settings/widgets/diseno_ticket_tab.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/settings/widgets/ticket_preview_widget.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterSettings;
using theme::Rol;

namespace {

// One row of the settings card: its two texts and a pointer to the bool member it controls, so a
// single loop can read or write the fields without a branch per switch.
struct Interruptor {
    QString titulo;
    QString subtitulo;
    bool PrinterSettings::*campo;
};

// The position in this table is also the index into _switches and the number in each switch's
// object name, so moving a row changes both. Row 0 must stay the logo, because the constructor
// places the logo row after index 0. The static list is built on the first call and lives until
// exit, so references to its rows stay valid.
const std::vector<Interruptor>& interruptores() {
    static const std::vector<Interruptor> lista{
        {QStringLiteral("Mostrar Logotipo"), QStringLiteral("Imprime el logo de tu negocio en blanco y negro"),
         &PrinterSettings::showLogo},
        {QStringLiteral("Mostrar Productos"), QStringLiteral("Muestra la lista de productos comprados"),
         &PrinterSettings::showProducts},
        // Only the preview reads it: the printed receipt always lists quantities.
        {QStringLiteral("Mostrar Cantidades"), QStringLiteral("Muestra el número de unidades en cada línea"),
         &PrinterSettings::showQuantity},
        {QStringLiteral("Mostrar Totales"), QStringLiteral("Imprime el desglose de subtotal, total y redondeo"),
         &PrinterSettings::showTotal},
        {QStringLiteral("Mostrar Costo de Envío"), QStringLiteral("Muestra la tarifa de envío si aplica"),
         &PrinterSettings::showShipping},
        {QStringLiteral("Mostrar Empleado (\"Le Atendió\")"),
         QStringLiteral("Imprime el nombre del cajero/empleado que cobró"), &PrinterSettings::showServer},
        {QStringLiteral("QR de Google Maps (Domicilio)"),
         QStringLiteral("Imprime un código QR con la ubicación GPS o enlace en pedidos a domicilio"),
         &PrinterSettings::showMapsQr},
    };
    return lista;
}

QLabel* encabezado(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 800; color: @textoApagado;"));
    return l;
}

// The inner widget is resized to the width of the area, and with the horizontal bar off the
// content scrolls only up and down.
QScrollArea* desplazable(QWidget* padre) {
    auto* a = new QScrollArea(padre);
    a->setWidgetResizable(true);
    a->setFrameShape(QFrame::NoFrame);
    a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return a;
}

// Draws the logo, or a placeholder icon, on a rounded 50 by 50 tile. The pixmap has 50 * dpr real
// pixels per side but is painted in logical units: at dpr 2 it holds 100 by 100 pixels while the
// coordinates below still run from 0 to 50.
QPixmap miniatura(const std::optional<QString>& ruta, qreal dpr) {
    QPixmap lienzo(QSize(50, 50) * dpr);
    lienzo.setDevicePixelRatio(dpr);
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath redondo;
    redondo.addRoundedRect(QRectF(0, 0, 50, 50), 8, 8);
    p.fillPath(redondo, theme::color(Rol::superficieApagada));
    // A missing path and a file that cannot be loaded both end as a null image, and so as the
    // placeholder.
    const QImage imagen = ruta ? QImage(*ruta) : QImage();
    if (imagen.isNull()) {
        core::MaterialIcon("image").paint(p, QRectF(13, 13, 24, 24), theme::color(Rol::textoTenue));
    } else {
        // Without the clip the square corners of the image would cover the rounded ones of the
        // tile.
        p.setClipPath(redondo);
        // Fits the whole image without distortion and centres it. A 1200 by 600 logo scales to 50
        // by 25 and is drawn at x 0, y 12.5.
        const QSizeF tam = QSizeF(imagen.size()).scaled(50, 50, Qt::KeepAspectRatio);
        p.drawImage(QRectF((50 - tam.width()) / 2, (50 - tam.height()) / 2, tam.width(), tam.height()), imagen);
    }
    return lienzo;
}

} // namespace

// The order of construction matters: the settings, the preview and both scroll areas must exist
// before colocar places them, and the switches and the logo row before actualizar writes into
// them.
DisenoTicketTab::DisenoTicketTab(ImpresorasServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("DisenoTicketTab"));
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    _ajustes = new QWidget(this);
    auto* col = new QVBoxLayout(_ajustes);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    col->addWidget(encabezado(QStringLiteral("CONTENIDO DEL TICKET"), _ajustes));
    auto* tarjeta = tarjetaFormulario(QStringLiteral("tarjetaContenidoTicket"));
    auto* filas = new QVBoxLayout(tarjeta);
    filas->setContentsMargins(14, 8, 14, 8);
    filas->setSpacing(4);
    for (std::size_t i = 0; i < interruptores().size(); ++i) {
        const Interruptor& it = interruptores()[i];
        auto* fila = new QHBoxLayout;
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        textos->addWidget(etiquetaFormulario(it.titulo, 14, core::FontWeight::semiBold, Rol::textoPrincipal));
        textos->addWidget(etiquetaFormulario(it.subtitulo, 12, core::FontWeight::regular, Rol::textoApagado));
        fila->addLayout(textos, 1);
        auto* sw = new ToggleSwitch(tarjeta);
        sw->setObjectName(QStringLiteral("interruptorDiseno%1").arg(i));
        // The clicked signal comes from the user's action and not from setChecked, so the refresh
        // in actualizar cannot lead back into a save.
        connect(sw, &QAbstractButton::clicked, this, [this, campo = it.campo](bool valor) {
            if (!_s.printers) {
                return;
            }
            // The whole settings are copied and one field is changed, so the others are saved back
            // with their current values.
            PrinterSettings nuevos = _s.printers->settings();
            nuevos.*campo = valor;
            _s.printers->saveSettings(nuevos);
        });
        _switches.push_back(sw);
        fila->addWidget(sw, 0, Qt::AlignVCenter);
        filas->addLayout(fila);
        // The logo controls sit right under the logo switch; actualizar shows them only while
        // showLogo is on.
        if (i == 0) {
            _filaLogo = new QWidget(tarjeta);
            auto* logo = new QHBoxLayout(_filaLogo);
            logo->setContentsMargins(0, 4, 0, 8);
            logo->setSpacing(10);
            _miniatura = new QLabel(_filaLogo);
            _miniatura->setObjectName(QStringLiteral("miniaturaLogo"));
            _miniatura->setFixedSize(50, 50);
            logo->addWidget(_miniatura);
            _elegir = new QPushButton(QStringLiteral("Elegir Logo"), _filaLogo);
            _elegir->setObjectName(QStringLiteral("elegirLogo"));
            _elegir->setMinimumHeight(40);
            theme::aplicarEstilo(_elegir, theme::Estilo::botonSecundario);
            connect(_elegir, &QPushButton::clicked, this, &DisenoTicketTab::elegirLogo);
            logo->addWidget(_elegir);
            _quitar = new QPushButton(QStringLiteral("Quitar"), _filaLogo);
            _quitar->setObjectName(QStringLiteral("quitarLogo"));
            _quitar->setMinimumHeight(40);
            _quitar->setStyleSheet(theme::hoja("QPushButton { background: transparent; color: @peligro; border: none; "
                                               "font-weight: 700; padding: 0 10px; }"));
            connect(_quitar, &QPushButton::clicked, this, [this] {
                if (!_s.printers) {
                    return;
                }
                PrinterSettings nuevos = _s.printers->settings();
                // The path and the switch are cleared in one save, so the settings do not ask for
                // a logo that has no path.
                nuevos.logoLocalPath.reset();
                nuevos.showLogo = false;
                _s.printers->saveSettings(nuevos);
            });
            logo->addWidget(_quitar);
            logo->addStretch(1);
            filas->addWidget(_filaLogo);
        }
    }
    col->addWidget(tarjeta);
    col->addStretch(1);

    _vista = new QWidget(this);
    auto* vista = new QVBoxLayout(_vista);
    vista->setContentsMargins(16, 16, 16, 16);
    vista->setSpacing(10);
    vista->addWidget(encabezado(QStringLiteral("VISTA PREVIA DEL TICKET (SIMULADO)"), _vista));
    _preview = new TicketPreviewWidget(_vista);
    vista->addWidget(_preview, 0, Qt::AlignHCenter);
    vista->addStretch(1);

    _izquierda = desplazable(this);
    _derecha = desplazable(this);
    // A scroll area holds a single widget, so the left one gets this wrapper: the settings on top,
    // and _bajoAjustes below them as the slot for the preview in the narrow layout.
    auto* columna = new QWidget;
    auto* izquierda = new QVBoxLayout(columna);
    izquierda->setContentsMargins(0, 0, 0, 0);
    izquierda->setSpacing(0);
    izquierda->addWidget(_ajustes);
    _bajoAjustes = new QVBoxLayout;
    izquierda->addLayout(_bajoAjustes);
    _izquierda->setWidget(columna);
    _divisor = new QFrame(this);
    _divisor->setFixedWidth(1);
    _divisor->setStyleSheet(theme::hoja("background: @borde;"));
    // The stretches share what the divider leaves in the ratio 6 to 5: of 1101 pixels, 1 goes to
    // the divider and about 600 and 500 to the two columns.
    raiz->addWidget(_izquierda, 6);
    raiz->addWidget(_divisor);
    raiz->addWidget(_derecha, 5);
    // Starts with one column; the resize events then choose the layout for the real width.
    colocar(false);

    // A null holder is skipped. The signal is looked up in the holder's own type, so the holders
    // need no common base class.
    const auto observar = [&](auto* holder) {
        if (holder != nullptr) {
            connect(holder, &std::remove_pointer_t<decltype(holder)>::changed, this, &DisenoTicketTab::actualizar);
        }
    };
    observar(_s.printers.get());
    observar(_s.negocio.get());
    observar(_s.operador.get());
    observar(_s.profile.get());
    actualizar();
}

// Moves the one preview between the right area and the slot under the settings. Resize events come
// often, so a call that asks for the current layout returns at once. _colocada lets the first call
// through, since _dosColumnas already starts as false, the value the constructor passes.
void DisenoTicketTab::colocar(bool dosColumnas) {
    if (_colocada && dosColumnas == _dosColumnas) {
        return;
    }
    _colocada = true;
    _dosColumnas = dosColumnas;
    if (dosColumnas) {
        // The preview in its own scrolling column at the right.
        _bajoAjustes->removeWidget(_vista);
        // The right area is empty at this point, because the other branch took the preview out of
        // it; setWidget would delete a different widget it still held.
        _derecha->setWidget(_vista);
        _derecha->show();
        _divisor->show();
    } else {
        // One scrolling list: the settings, then the preview.
        if (_derecha->widget() == _vista) {
            // takeWidget gives the preview back without deleting it, which the area would
            // otherwise do as its owner.
            _derecha->takeWidget();
        }
        _bajoAjustes->addWidget(_vista);
        _derecha->hide();
        _divisor->hide();
    }
    // Qt hides a widget when its parent changes, so the preview is shown again after either
    // branch.
    _vista->show();
}

void DisenoTicketTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit itself still means one column: 720 gives one, 721 gives two.
    colocar(event->size().width() > kAnchoDosColumnas);
}

// Copies the state of the holders into the widgets and saves nothing. Without a printers holder
// the tab shows a default PrinterSettings.
void DisenoTicketTab::actualizar() {
    const PrinterSettings settings = _s.printers ? _s.printers->settings() : PrinterSettings{};
    // _switches was filled from this same table, so index i names both a switch and its field.
    for (std::size_t i = 0; i < interruptores().size(); ++i) {
        _switches[i]->setChecked(settings.*(interruptores()[i].campo));
    }
    _filaLogo->setVisible(settings.showLogo);
    _quitar->setVisible(settings.logoLocalPath.has_value());
    _miniatura->setPixmap(miniatura(settings.logoLocalPath, devicePixelRatioF()));

    TicketPreviewWidget::Datos datos;
    datos.settings = settings;
    // The conditional yields a temporary optional, and the const reference keeps it alive until
    // the end of the function.
    const auto& negocio = _s.negocio ? _s.negocio->negocio() : std::optional<domain::Negocio>();
    datos.nombreNegocio = negocio ? negocio->nombre : QStringLiteral("Mi Negocio");
    datos.telefono = negocio ? negocio->telefono : std::nullopt;
    // The name on the receipt comes from the active employee, then from the profile, then from a
    // fixed word. The name is trimmed before the test, so one made only of spaces counts as no
    // employee.
    const QString operador =
        _s.operador && _s.operador->empleadoActivo() ? _s.operador->empleadoActivo()->nombre.trimmed() : QString();
    if (!operador.isEmpty()) {
        datos.atendio = operador;
    } else if (_s.profile && _s.profile->profile()) {
        datos.atendio = _s.profile->profile()->nombre.trimmed();
    } else {
        datos.atendio = QStringLiteral("Cajero");
    }
    _preview->setDatos(datos);
}

// The settings are changed last, so a cancelled pick, a read error or a failed write never leaves
// them pointing at a file that was not fully written.
void DisenoTicketTab::elegirLogo() {
    if (!_s.printers || !_s.selectorImagenes) {
        return;
    }
    try {
        const auto ruta = _s.selectorImagenes->pickImage(
            this, platform::OrigenImagen::galeria, platform::PedidoImagen{1200, 95, QStringLiteral("Elegir logotipo")});
        if (!ruta) {
            return;
        }
        QFile origen(*ruta);
        if (!origen.open(QIODevice::ReadOnly)) {
            // Thrown to reach the handlers below, so file errors and errors from the services are
            // reported the same way.
            throw std::runtime_error(origen.errorString().toStdString());
        }
        const QByteArray png = data::EscPosHelpers::processLogoBytes(origen.readAll());
        // An image that does not decode stays out: the settings keep the logo they had.
        if (png.isEmpty()) {
            SnackBar::show(this, QStringLiteral("No se pudo leer la imagen del logotipo."), SnackBar::Kind::error,
                           4000);
            return;
        }
        QDir().mkpath(_s.carpetaDatos);
        // The name carries the current time in milliseconds, so a later pick gets a new path
        // instead of overwriting the file in use. A clock reading of 5000 gives
        // ticket_logo_5000.png.
        const QString destino =
            QDir(_s.carpetaDatos)
                .filePath(
                    QStringLiteral("ticket_logo_%1.png").arg(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()));
        QFile archivo(destino);
        // write returns the number of bytes taken, or -1 on error, so comparing it with the full
        // size catches a short write too.
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(png) != png.size()) {
            throw std::runtime_error(archivo.errorString().toStdString());
        }
        // Closing flushes the buffered bytes, so the file is complete before its path is saved and
        // the thumbnail loads it.
        archivo.close();
        PrinterSettings nuevos = _s.printers->settings();
        nuevos.logoLocalPath = destino;
        nuevos.showLogo = true;
        _s.printers->saveSettings(nuevos);
        SnackBar::show(this, QStringLiteral("Logotipo guardado y listo para imprimir"), SnackBar::Kind::success, 4000);
    } catch (const core::KorvelException& error) {
        // This handler stands before the general one so that its type is reported through
        // message(). The one below has only what(), read as UTF-8, which is the encoding
        // toStdString gave the errors thrown above.
        SnackBar::show(this, QStringLiteral("Error al guardar logotipo: ") + error.message(), SnackBar::Kind::error,
                       4000);
    } catch (const std::exception& error) {
        SnackBar::show(this, QStringLiteral("Error al guardar logotipo: ") + QString::fromUtf8(error.what()),
                       SnackBar::Kind::error, 4000);
    }
}

} // namespace korvel::ui
