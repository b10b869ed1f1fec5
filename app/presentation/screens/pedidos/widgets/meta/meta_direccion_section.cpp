/*
 * Shows an order's delivery address and recipient with shortcuts to open links and copy the
 * details for a driver, and shows the errand rows whose map links can be opened or edited. Links
 * are opened through one helper that ignores what the platform cannot open. Copying and saving a
 * link run their blocking part in the background with the application as context, using copies of
 * the order and the services, and return through guarded pointers. The copy reaches the clipboard
 * even if the section has gone, while messages and reloads need their widget to exist still.
 */
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_section.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_textos.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>

namespace korvel::ui {

using domain::ContactoEntrega;
using domain::Venta;

const QString MetaDireccionSection::kSinDatosBasicos =
    QStringLiteral("No hay datos básicos de contacto o ubicación para copiar.");

namespace {

// Turns blank text into none, so callers test a single condition: "  Ana " gives "Ana", while "
// " gives an empty optional.
std::optional<QString> recortado(const std::optional<QString>& t) {
    if (!t || t->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return t->trimmed();
}

// The contact as far as the order itself knows it, used when there is no resolver or when it
// fails. The values are given by position, so their order must follow the fields of
// ContactoEntrega.
ContactoEntrega contactoDelPedido(const Venta& v) {
    return {recortado(v.telefonoCliente), recortado(v.nombreDestinatario), recortado(v.telefonoDestinatario)};
}

QLabel* texto(const QString& t, double px, core::FontWeight peso, bool ajustar = true) {
    auto* l = new QLabel(t);
    l->setWordWrap(ajustar);
    l->setFont(core::AppFonts::font(px, peso));
    l->setStyleSheet(theme::hoja("color: @textoPrincipal; background: transparent;"));
    return l;
}

// The flag picks the whole colour set, icon included: green for the WhatsApp chip, blue for the
// map chips.
QPushButton* chip(const QString& t, const QString& nombre, core::MaterialIcon icono, bool verde) {
    auto* b = new QPushButton(icono.icon(14, theme::color(verde ? theme::Rol::exitoTexto : theme::Rol::infoTexto)), t);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    b->setStyleSheet(verde ? theme::hoja("QPushButton { background: @exitoFondo; color: @exitoTexto; border: 1px "
                                         "solid @exitoBorde; border-radius: 10px; padding: 3px 10px; }")
                           : theme::hoja("QPushButton { background: @primarioFondo; color: @infoTexto; border: 1px "
                                         "solid @primarioBorde; border-radius: 10px; padding: 3px 10px; }"));
    return b;
}

QPushButton* botonCopia(const QString& t, const QString& nombre, core::MaterialIcon icono) {
    auto* b = new QPushButton(icono.icon(16, theme::color(theme::Rol::primario)), t);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    b->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @primario; border: 1px solid "
                                 "@primarioBorde; border-radius: 10px; padding: 6px 10px; }"
                                 "QPushButton:hover { background: @primarioFondo; }"));
    return b;
}

// Does nothing when there is no opener or it refuses the address, so a malformed link gives no
// message. Outer spaces are trimmed first because pasted links often carry them.
void abrirEnlace(const std::shared_ptr<platform::LinkOpener>& links, const QString& enlace) {
    const QUrl url(enlace.trimmed());
    if (links && links->canOpen(url)) {
        (void)links->open(url);
    }
}

} // namespace

// Builds the block once from the order; chips and boxes without data are not created at all. A
// changed order therefore needs a new section.
MetaDireccionSection::MetaDireccionSection(const Venta& venta, const DraftsMeta& drafts,
                                           MetaDireccionServicios servicios, QWidget* parent)
    : QFrame(parent), _venta(venta), _drafts(drafts), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("MetaDireccionSection"));
    setAttribute(Qt::WA_StyledBackground);
    // The object name limits the rule to this frame. A plain QFrame selector would also match the
    // labels inside, as QLabel is a QFrame, and draw a border around each.
    setStyleSheet(theme::hoja(
        "#MetaDireccionSection { background: @superficieTenue; border: 1px solid @borde; border-radius: 12px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 12);
    col->setSpacing(8);

    auto* cabeza = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(
        core::MaterialIcon("location_on").pixmap(18, theme::color(theme::Rol::peligro), devicePixelRatioF()));
    cabeza->addWidget(icono);
    cabeza->addWidget(texto(QStringLiteral("Dirección de entrega"), 13, core::FontWeight::bold, false), 1);
    // The helper decides whether the order has something to open; without a link there is no chip
    // and the title takes the whole row.
    if (const auto enlace = meta_direccion::enlaceChipMaps(_venta)) {
        _chipMaps = chip(QStringLiteral("Ver Maps"), QStringLiteral("chipVerMaps"), "map", false);
        // The link is copied into the handler, so the click opens the one found when the section
        // was built.
        connect(_chipMaps, &QPushButton::clicked, this, [this, e = *enlace] { abrirEnlace(_s.links, e); });
        cabeza->addWidget(_chipMaps);
    }
    col->addLayout(cabeza);
    // A blank address counts as missing and shows the substitute text, so the line is never empty.
    auto* direccion =
        texto(recortado(_venta.direccionEntregaSnapshot).value_or(QStringLiteral("Sin dirección detallada")), 13,
              core::FontWeight::regular);
    direccion->setObjectName(QStringLiteral("textoDireccion"));
    col->addWidget(direccion);

    const auto nombre = recortado(_venta.nombreDestinatario);
    const auto telefono = recortado(_venta.telefonoDestinatario);
    // The box appears when either value is there, and each gets its own line. With only a name
    // there is no phone row, and so no WhatsApp chip either.
    if (nombre || telefono) {
        auto* caja = new QWidget;
        caja->setObjectName(QStringLiteral("cajaReceptor"));
        caja->setAttribute(Qt::WA_StyledBackground);
        caja->setStyleSheet(theme::hoja("#cajaReceptor { background: @violetaFondo; border: 1px solid @violetaBorde; "
                                        "border-radius: 10px; }"));
        auto* cc = new QVBoxLayout(caja);
        cc->setContentsMargins(10, 8, 10, 8);
        cc->setSpacing(4);
        if (nombre) {
            auto* l = texto(QStringLiteral("Recibe: ") + *nombre, 12, core::FontWeight::semiBold);
            l->setObjectName(QStringLiteral("textoRecibe"));
            cc->addWidget(l);
        }
        if (telefono) {
            auto* fila = new QHBoxLayout;
            auto* l = texto(QStringLiteral("Tel. recibe: ") + *telefono, 12, core::FontWeight::medium, false);
            l->setObjectName(QStringLiteral("textoTelRecibe"));
            fila->addWidget(l);
            // Having a phone is not enough for the chip: the helper must also be able to make a
            // link from the order.
            if (const auto enlace = meta_direccion::enlaceWhatsAppReceptor(_venta)) {
                _chipWhatsApp =
                    chip(QStringLiteral("WhatsApp receptor"), QStringLiteral("chipWhatsAppReceptor"), "chat", true);
                connect(_chipWhatsApp, &QPushButton::clicked, this, [this, e = *enlace] { abrirEnlace(_s.links, e); });
                fila->addWidget(_chipWhatsApp);
            }
            fila->addStretch(1);
            cc->addLayout(fila);
        }
        col->addWidget(caja);
    }

    _botones = new QBoxLayout(QBoxLayout::LeftToRight);
    _botones->setSpacing(8);
    _botonRepartidor =
        botonCopia(QStringLiteral("Copiar datos para repartidor"), QStringLiteral("copiarRepartidor"), "content_copy");
    _botonBasicos = botonCopia(QStringLiteral("Copiar datos básicos"), QStringLiteral("copiarBasicos"), "contact_page");
    _botones->addWidget(_botonRepartidor, 1);
    _botones->addWidget(_botonBasicos, 1);
    col->addLayout(_botones);
    // The future is dropped on purpose, since the click has nothing to wait for. Callers that need
    // to know when the copy is done use the public method's return value.
    connect(_botonRepartidor, &QPushButton::clicked, this, [this] { (void)compartirDatosRepartidor(); });
    connect(_botonBasicos, &QPushButton::clicked, this, [this] { (void)copiarDatosBasicosRepartidor(); });
}

// Puts the two copy buttons one above the other on a narrow card: a width of 419 stacks them, 420
// places them side by side. It needs _botones, which the constructor creates before a resize can
// arrive.
void MetaDireccionSection::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    _botones->setDirection(event->size().width() < 420 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

QFuture<void> MetaDireccionSection::compartirDatosRepartidor() {
    return copiar(true);
}

QFuture<void> MetaDireccionSection::copiarDatosBasicosRepartidor() {
    return copiar(false);
}

// Both buttons share this path: find the contact in the background, then write either the full
// message for the driver or only the basic data. The flag chooses the text and the messages, not
// how the contact is found.
QFuture<void> MetaDireccionSection::copiar(bool completo) {
    Haptics::light();
    const QPointer<MetaDireccionSection> yo(this);
    // Taken at the moment of the click, because a section destroyed during the lookup could no
    // longer be asked for its window.
    const QPointer<QWidget> ventana(window());
    // The application is the context and both steps hold copies, so the text still reaches the
    // clipboard if the card is rebuilt while the contact is being looked up.
    return enSegundoPlano(
        QCoreApplication::instance(),
        [resolver = _s.resolverContacto, venta = _venta] {
            // Runs off the GUI thread, as the resolver may block. The order and the function are
            // the closure's own, so no member of the section is read from here.
            return resolver ? resolver(venta) : contactoDelPedido(venta);
        },
        [yo, ventana, completo, venta = _venta, drafts = _drafts,
         portapapeles = _s.portapapeles](const Resultado<ContactoEntrega>& r) {
            // A failed lookup does not stop the copy: the contact falls back to the order's own
            // fields. The value is read only after ok() has confirmed it is there.
            const ContactoEntrega contacto = r.ok() ? *r.valor : contactoDelPedido(venta);
            // Decides only whether a message is shown. A section that still exists but is hidden
            // stays silent, so no message appears over another screen.
            const bool visible = yo && yo->isVisible() && ventana;
            if (completo) {
                if (portapapeles) {
                    portapapeles->setText(meta_direccion::mensajeRepartidor(venta, drafts, contacto));
                }
                if (visible) {
                    SnackBar::show(ventana,
                                   QStringLiteral("Datos del pedido #") + venta.folio +
                                       QStringLiteral(" copiados al portapapeles. Listo para WhatsApp Web."),
                                   SnackBar::Kind::success);
                }
                return;
            }
            const QString basicos = meta_direccion::datosBasicos(venta, contacto);
            // With nothing to copy the clipboard keeps what it had, and the user gets a warning
            // instead of a confirmation. The full message above has no such test.
            if (basicos.isEmpty()) {
                if (visible) {
                    SnackBar::show(ventana, kSinDatosBasicos, SnackBar::Kind::warning, 4000);
                }
                return;
            }
            if (portapapeles) {
                portapapeles->setText(basicos);
            }
            if (visible) {
                SnackBar::show(ventana, QStringLiteral("Datos básicos del cliente copiados al portapapeles."),
                               SnackBar::Kind::success, 3000);
            }
        });
}

// ---------------------------------------------------------------- errand rows

MetaMandadoMapsRow::MetaMandadoMapsRow(const Venta& venta, const QString& etiqueta, const QString& lugar,
                                       const std::optional<QString>& link, bool esOrigen,
                                       std::function<void()> onRecargar, MetaDireccionServicios servicios,
                                       QWidget* parent)
    : QWidget(parent), _venta(venta), _etiqueta(etiqueta), _link(link), _esOrigen(esOrigen),
      _onRecargar(std::move(onRecargar)), _s(std::move(servicios)) {
    setObjectName(esOrigen ? QStringLiteral("mandadoOrigen") : QStringLiteral("mandadoDestino"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(8);
    auto* icono = new QLabel;
    icono->setFixedSize(18, 18);
    icono->setPixmap(
        core::MaterialIcon("place").pixmap(16, theme::color(theme::Rol::textoSecundario), devicePixelRatioF()));
    h->addWidget(icono);
    auto* e = texto(etiqueta, 12, core::FontWeight::medium, false);
    e->setFixedWidth(80);
    e->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent;"));
    h->addWidget(e);
    auto* nombre = texto(lugar, 13, core::FontWeight::semiBold, false);
    nombre->setObjectName(QStringLiteral("lugar"));
    // Ignoring the label's width hint keeps a long place name from widening the card. The name
    // takes whatever room is left and is cut there, so the tooltip carries it whole.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nombre->setToolTip(lugar);
    h->addWidget(nombre, 1);
    // A stored link gives two small buttons, open and change; without one there is a single chip
    // to add it. Changing and adding lead to the same dialog.
    if (link && !link->isEmpty()) {
        _abrir = new QPushButton(core::MaterialIcon("open_in_new").icon(16, theme::color(theme::Rol::info)), QString());
        _abrir->setObjectName(QStringLiteral("abrirLink"));
        _abrir->setToolTip(QStringLiteral("Abrir en Maps"));
        _editar =
            new QPushButton(core::MaterialIcon("edit").icon(16, theme::color(theme::Rol::textoSecundario)), QString());
        _editar->setObjectName(QStringLiteral("editarLink"));
        _editar->setToolTip(QStringLiteral("Cambiar enlace"));
        for (auto* b : {_abrir, _editar}) {
            b->setCursor(Qt::PointingHandCursor);
            b->setFixedSize(32, 32);
            b->setStyleSheet(theme::hoja("QPushButton { background: @superficieTenue; border: 1px solid @borde; "
                                         "border-radius: 8px; }"));
            h->addWidget(b);
        }
        // Reading the optional without a test is fine here, because this handler is connected only
        // in the branch where the link is present and not empty.
        connect(_abrir, &QPushButton::clicked, this, [this] { abrirEnlace(_s.links, *_link); });
        connect(_editar, &QPushButton::clicked, this, [this] { (void)agregarLink(); });
    } else {
        _maps = chip(QStringLiteral("Maps"), QStringLiteral("agregarLink"), "add_location_alt", false);
        connect(_maps, &QPushButton::clicked, this, [this] { (void)agregarLink(); });
        h->addWidget(_maps);
    }
}

// Opens the link dialog for this row's end of the errand and returns without waiting. The dialog
// deletes itself on closing, so the returned pointer must not be kept beyond that.
QDialog* MetaMandadoMapsRow::agregarLink() {
    auto* d = new QDialog(window());
    meta_dialogo::estiloDialogo(d, QStringLiteral("DialogoLinkMaps"), 460);
    d->setAttribute(Qt::WA_DeleteOnClose);
    const QString titulo = QStringLiteral("Ingresar enlace de Maps de ") + _etiqueta;
    d->setWindowTitle(titulo);
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(10);
    col->addWidget(texto(titulo, 17, core::FontWeight::bold));
    auto* ayuda = texto(QStringLiteral("Pega el enlace de Google Maps para que el repartidor pueda navegar."), 13,
                        core::FontWeight::regular);
    ayuda->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent;"));
    col->addWidget(ayuda);
    // Starts with the order's link for the same end, origin or destination, so an edit begins from
    // the stored value.
    auto* campo =
        new QPlainTextEdit(_esOrigen ? _venta.linkOrigen.value_or(QString()) : _venta.linkDestino.value_or(QString()));
    campo->setObjectName(QStringLiteral("campoLink"));
    campo->setPlaceholderText(QStringLiteral("https://maps.app.goo.gl/..."));
    // Room for two lines of text plus 18 pixels: a line spacing of 17 gives a height of 52.
    campo->setFixedHeight(campo->fontMetrics().lineSpacing() * 2 + 18);
    campo->setStyleSheet(theme::hoja("QPlainTextEdit { background: @superficie; color: @textoPrincipal; border: 1px "
                                     "solid @bordeFuerte; border-radius: 8px; padding: 4px; }"));
    col->addWidget(campo);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    auto* cancelar = meta_dialogo::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    auto* guardar = meta_dialogo::botonPrimario(QStringLiteral("Guardar"), QStringLiteral("guardar"));
    pie->addWidget(cancelar);
    pie->addWidget(guardar);
    col->addLayout(pie);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    const QPointer<QWidget> ventana(window());
    QObject::connect(guardar, &QPushButton::clicked, d, [=, this] {
        // Read before accept(), which closes the dialog and schedules its deletion together with
        // the field. Trimming also removes line breaks around the link, which this multi-line
        // field accepts.
        const QString link = campo->toPlainText().trimmed();
        // The dialog closes before the save starts, so the outcome can be told only through the
        // snack bar.
        d->accept();
        if (!_s.actualizarLinksMandado) {
            return;
        }
        // Exactly one of the two is given, and the other stays empty so that its stored link is
        // left alone. For an origin row, destino is none and origen holds the link. An emptied
        // field travels as an empty string, which still counts as given.
        const std::optional<QString> destino = _esOrigen ? std::nullopt : std::optional(link);
        const std::optional<QString> origen = _esOrigen ? std::optional(link) : std::nullopt;
        const QPointer<MetaMandadoMapsRow> yo(this);
        // The worker holds its own copies and the application is the context, so the save finishes
        // even if the row is destroyed meanwhile.
        enSegundoPlano(
            QCoreApplication::instance(),
            [actualizar = _s.actualizarLinksMandado, id = _venta.idVenta, destino, origen] {
                actualizar(id, destino, origen);
            },
            [yo, ventana, etiqueta = _etiqueta, recargar = _onRecargar](const Resultado<std::monostate>& r) {
                // If the row or its window has gone, neither a message nor a reload follows,
                // though the link may well have been saved.
                if (!yo || !ventana) {
                    return;
                }
                if (!r.ok()) {
                    SnackBar::show(ventana, QStringLiteral("Error al guardar enlace: ") + r.error,
                                   SnackBar::Kind::error);
                    return;
                }
                SnackBar::show(ventana,
                               QStringLiteral("Enlace de Maps de ") + etiqueta +
                                   QStringLiteral(" guardado exitosamente."),
                               SnackBar::Kind::success);
                // Runs only after a successful save. The row does not update its own link or
                // buttons, so the new link shows once the caller has reloaded the order and
                // rebuilt the row.
                if (recargar) {
                    recargar();
                }
            });
    });
    d->open();
    return d;
}

} // namespace korvel::ui
