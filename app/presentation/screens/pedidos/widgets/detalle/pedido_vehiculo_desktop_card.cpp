/*
 * Builds a car-wash sale's vehicle card from child widgets: a header, the photo or a panel to
 * attach one, the wash state, the reception notes and the phase buttons. State changes are not
 * patched in place: construir() discards the content and builds it again from _venta, _faseEnCurso
 * and _subiendo. It runs at construction, when the width crosses the two-column limit and when
 * either flag changes, so code that sets a flag must call it afterwards. Button actions and
 * asynchronous callbacks hold a QPointer to the card and do nothing once it is gone.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_desktop_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/korvel_cached_image.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace korvel::ui {

using domain::Venta;
using theme::Rol;

namespace {

// Compared with contentsRect(), which still includes the layout's 16 px margins: at 500 the two
// columns share 468 px, and at 499 they are stacked.
constexpr int kAnchoDosColumnas = 500;

// A small turning arc while a call runs.
class Giro : public QWidget {
public:
    Giro(int lado, Rol rol) : _rol(rol) {
        setFixedSize(lado, lado);
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] {
            // Twelve steps of 30 degrees at 80 ms each make a full turn in 960 ms; after 330 the
            // angle returns to 0.
            _angulo = (_angulo + 30) % 360;
            update();
        });
        t->start(80);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(theme::color(_rol), 2.2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // drawArc counts in sixteenths of a degree and counterclockwise, so the negated start
        // makes the arc turn clockwise; 270 * 16 draws three quarters of the circle. The 2 px
        // inset leaves room for half of the 2.2 px pen, which would otherwise be cut at the edge.
        p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -_angulo * 16, 270 * 16);
    }

private:
    Rol _rol;
    int _angulo = 0;
};

// The photo with its two pills over it: top right and bottom right, 8 px from the edges.
class MarcoFoto : public QWidget {
public:
    // Both buttons must already be children of this frame, because acomodar() moves them in its
    // coordinates and raises them above its other children.
    void colocar(QPushButton* arriba, QPushButton* abajo) {
        _arriba = arriba;
        _abajo = abajo;
        acomodar();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        acomodar();
    }

private:
    void acomodar() {
        // A resize can arrive before colocar() has supplied the buttons.
        if (_arriba == nullptr || _abajo == nullptr) {
            return;
        }
        // The sizes must be settled before the positions, which are measured from the right and
        // bottom edges: in a frame 250 wide, a pill 90 wide goes to x = 250 - 90 - 8 = 152.
        _arriba->adjustSize();
        _abajo->adjustSize();
        _arriba->move(width() - _arriba->width() - 8, 8);
        _abajo->move(width() - _abajo->width() - 8, height() - _abajo->height() - 8);
        // The image fills the whole frame as a sibling of the pills, so they have to stay above it
        // to be seen and clicked.
        _arriba->raise();
        _abajo->raise();
    }

    QPushButton* _arriba = nullptr;
    QPushButton* _abajo = nullptr;
};

// The label is returned without a parent; it gets one when the layout it is added to belongs to a
// widget. Pass `ajustar` as false for text that must stay on one line.
QLabel* texto(const QString& t, double px, core::FontWeight peso, const QString& hoja, bool ajustar = true) {
    auto* l = new QLabel(t);
    l->setWordWrap(ajustar);
    l->setFont(core::AppFonts::font(px, peso));
    l->setStyleSheet(hoja);
    return l;
}

QString descripcion(const Venta& v) {
    try {
        if (auto d = v.vehiculoDescripcion()) {
            return *d;
        }
    } catch (const std::exception&) {
        // An unreadable description counts as absent.
    }
    return QStringLiteral("Vehículo registrado");
}

// A missing URL, one of blanks only and one that throws when read all give nullopt, which makes
// construirFoto() show the attach panel instead of the photo.
std::optional<QString> foto(const Venta& v) {
    try {
        const auto url = v.vehiculoFotoUrl();
        if (url && !url->trimmed().isEmpty()) {
            return url->trimmed();
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The pill has no parent when returned, and the caller must give it one, since no layout takes it.
QPushButton* pildora(const QString& t, const QString& nombre, core::MaterialIcon icono) {
    auto* b = new QPushButton(icono.icon(12, theme::color(Rol::textoInverso)), t);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
    b->setStyleSheet(theme::hoja("QPushButton { background: @tinta(168); color: @textoInverso; border: none; "
                                 "border-radius: 11px; padding: 3px 9px; }"));
    return b;
}

} // namespace

PedidoVehiculoDesktopCard::PedidoVehiculoDesktopCard(const Venta& venta, std::function<void()> onRecargar,
                                                     VehiculoCardServicios servicios, QWidget* parent)
    : QFrame(parent), _venta(venta), _onRecargar(std::move(onRecargar)), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("PedidoVehiculoDesktopCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::hoja(
        "#PedidoVehiculoDesktopCard { background: @superficie; border: 1px solid @cieloBorde; border-radius: 16px; }"));
    auto* sombra = new QGraphicsDropShadowEffect(this);
    sombra->setBlurRadius(14);
    sombra->setOffset(0, 2);
    sombra->setColor(theme::color(Rol::sombra, 18));
    setGraphicsEffect(sombra);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    // The root layout has to exist by now: construir() fetches it with layout() and adds the
    // content to it.
    construir();
}

// The order of the tests decides when several flags are set, with cancelled first. A delivered
// sale that is still marked pending skips the second test and, if neither washing nor ready, ends
// in the delivered text. With a `tiempo` of "25 min" a running wash reads "En lavado · 25 min";
// without one it reads "Lavado en curso".
QString PedidoVehiculoDesktopCard::textoEstado(const EstadoLavado& e) {
    if (e.cancelado) {
        return QStringLiteral("Servicio Cancelado");
    }
    if (e.pendiente && !e.entregado) {
        return QStringLiteral("Lavado pendiente por iniciar");
    }
    if (e.lavando) {
        return e.tiempo ? QStringLiteral("En lavado · ") + *e.tiempo : QStringLiteral("Lavado en curso");
    }
    if (e.listo) {
        return e.tiempo ? QStringLiteral("Lavado terminado (") + *e.tiempo + QStringLiteral(") · Listo para entrega")
                        : QStringLiteral("Listo para entrega");
    }
    return e.tiempo ? QStringLiteral("Vehículo entregado · Lavado en ") + *e.tiempo
                    : QStringLiteral("Vehículo entregado");
}

// Finds the buttons by the "fase" prefix of their object names, so a button added in
// construirAcciones() must keep that prefix to be listed. The result is empty for a cancelled wash
// and while a phase call runs. The pointers are good only until the next construir(), which
// schedules the buttons for deletion.
std::vector<QPushButton*> PedidoVehiculoDesktopCard::botonesFase() const {
    std::vector<QPushButton*> r;
    if (_acciones == nullptr) {
        return r;
    }
    for (auto* b : _acciones->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(u"fase")) {
            r.push_back(b);
        }
    }
    return r;
}

void PedidoVehiculoDesktopCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int forma = contentsRect().width() >= kAnchoDosColumnas ? 1 : 0;
    // Rebuilds only when the shape changes: going from 480 to 520 px does, going from 520 to 700
    // does not.
    if (forma != _formaConstruida) {
        construir();
    }
}

void PedidoVehiculoDesktopCard::construir() {
    // Recorded on each build, whatever started it, so resizeEvent() compares with the shape really
    // on screen.
    _formaConstruida = contentsRect().width() >= kAnchoDosColumnas ? 1 : 0;
    const bool ancho = _formaConstruida == 1;
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    if (_contenido != nullptr) {
        raiz->removeWidget(_contenido);
        // The old content is hidden at once and deleted later because this can run inside the
        // click of one of its own buttons, through avanzarFase(); deleting it here would destroy
        // the button while its signal is still being delivered.
        _contenido->hide();
        _contenido->deleteLater();
    }
    _contenido = new QWidget;
    auto* col = new QVBoxLayout(_contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(10);
    auto* icono = new QLabel;
    icono->setFixedSize(40, 40);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("directions_car").pixmap(22, theme::color(Rol::cielo), devicePixelRatioF()));
    icono->setStyleSheet(theme::hoja("background: @cieloSuave; border-radius: 10px;"));
    cabeza->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(1);
    titulos->addWidget(texto(QStringLiteral("VEHÍCULO Y RECEPCIÓN"), 10.5, core::FontWeight::bold,
                             theme::hoja("color: @cielo; letter-spacing: 1px; background: transparent;"), false));
    auto* desc = texto(descripcion(_venta), 15, core::FontWeight::bold,
                       theme::hoja("color: @textoPrincipal; background: transparent;"));
    desc->setObjectName(QStringLiteral("vehiculoDescripcion"));
    titulos->addWidget(desc);
    cabeza->addLayout(titulos, 1);
    auto* tapetes = new QLabel(QString::number(_venta.numeroTapetes) + QStringLiteral(" tapetes"));
    tapetes->setObjectName(QStringLiteral("chipTapetes"));
    tapetes->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
    tapetes->setStyleSheet(theme::hoja("background: @superficieApagada; color: @textoMedio; border: 1px solid @borde; "
                                       "border-radius: 10px; padding: 3px 9px;"));
    cabeza->addWidget(tapetes, 0, Qt::AlignTop);
    col->addLayout(cabeza);

    auto* cuerpo = new QBoxLayout(ancho ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    cuerpo->setSpacing(ancho ? 16 : 14);
    _bloqueFoto = construirFoto(ancho);
    // Beside the details the photo stays at the top at its own height; stacked, the empty
    // alignment lets it fill the column's width.
    cuerpo->addWidget(_bloqueFoto, 0, ancho ? Qt::AlignTop : Qt::Alignment());

    auto* detalles = new QVBoxLayout;
    detalles->setSpacing(10);
    // `_s.ahora` replaces the system clock when it is set. The badge keeps the time read here
    // until the next build.
    const EstadoLavado estado =
        VehiculoLavadoHelper::calcularEstado(_venta, _s.ahora ? _s.ahora() : QDateTime::currentDateTime());
    _badge = new QLabel(textoEstado(estado));
    _badge->setObjectName(QStringLiteral("badgeLavado"));
    _badge->setWordWrap(true);
    _badge->setFont(core::AppFonts::font(12.5, core::FontWeight::bold));
    // These branches follow the order of textoEstado(); change both together, or the colour and
    // the text of the badge would tell different states.
    if (estado.cancelado) {
        _badge->setStyleSheet(theme::hoja("background: @peligroFondo; color: @peligroTexto; border: 1px solid "
                                          "@peligroBorde; border-radius: 10px; padding: 6px 10px;"));
    } else if (estado.pendiente && !estado.entregado) {
        _badge->setStyleSheet(theme::hoja("background: @superficieApagada; color: @textoMedio; border: 1px solid "
                                          "@bordeFuerte; border-radius: 10px; padding: 6px 10px;"));
    } else if (estado.lavando) {
        _badge->setStyleSheet(theme::hoja("background: @avisoFondo; color: @avisoProfundo; border: 1px solid "
                                          "@avisoBorde; border-radius: 10px; padding: 6px 10px;"));
    } else if (estado.listo) {
        _badge->setStyleSheet(theme::hoja("background: @exitoSuave; color: @exitoProfundo; border: 1px solid "
                                          "@exitoBorde; border-radius: 10px; padding: 6px 10px;"));
    } else {
        _badge->setStyleSheet(theme::hoja("background: @exitoFondo; color: @exitoTexto; border: 1px solid "
                                          "@exitoContorno; border-radius: 10px; padding: 6px 10px;"));
    }
    detalles->addWidget(_badge);
    // Absent notes and notes of blanks only are treated alike and lead to the italic line below.
    const QString notas = _venta.observacionesRecepcion.value_or(QString()).trimmed();
    if (!notas.isEmpty()) {
        auto* caja = new QWidget;
        caja->setObjectName(QStringLiteral("observacionesRecepcion"));
        caja->setAttribute(Qt::WA_StyledBackground);
        // The rule names the box by its id because a rule without a selector would also give the
        // border to the labels inside it.
        caja->setStyleSheet(theme::hoja("#observacionesRecepcion { background: @superficieTenue; border: 1px solid "
                                        "@borde; border-radius: 10px; }"));
        auto* cc = new QVBoxLayout(caja);
        cc->setContentsMargins(10, 8, 10, 8);
        cc->setSpacing(3);
        cc->addWidget(texto(QStringLiteral("Observaciones de recepción"), 11, core::FontWeight::bold,
                            theme::hoja("color: @textoSecundario; background: transparent;")));
        cc->addWidget(texto(notas, 13, core::FontWeight::regular,
                            theme::hoja("color: @textoPrincipal; background: transparent;")));
        detalles->addWidget(caja);
    } else {
        auto* sin = texto(QStringLiteral("Sin observaciones de recepción registradas."), 12, core::FontWeight::regular,
                          theme::hoja("color: @textoTenue; background: transparent;"));
        QFont f = sin->font();
        f.setItalic(true);
        sin->setFont(f);
        sin->setObjectName(QStringLiteral("sinObservaciones"));
        detalles->addWidget(sin);
    }
    // botonesFase() searches this widget, so the pointer has to be replaced on every build, before
    // the old one is deleted.
    _acciones = construirAcciones();
    detalles->addWidget(_acciones);
    // Takes up the spare height when the photo is taller, so the details stay together at the top.
    detalles->addStretch(1);
    cuerpo->addLayout(detalles, 1);
    col->addLayout(cuerpo);
    raiz->addWidget(_contenido);
}

// Chooses between nothing, a spinner and the buttons of the current phase. A widget is returned in
// every case, so construir() can add it without a check.
QWidget* PedidoVehiculoDesktopCard::construirAcciones() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("accionesLavado"));
    const EstadoLavado estado =
        VehiculoLavadoHelper::calcularEstado(_venta, _s.ahora ? _s.ahora() : QDateTime::currentDateTime());
    if (estado.cancelado) {
        w->hide();
        return w;
    }
    // Replacing the buttons with the spinner leaves nothing to press until avanzarFase() clears
    // the flag and rebuilds.
    if (_faseEnCurso) {
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* giro = new Giro(20, Rol::cielo);
        giro->setObjectName(QStringLiteral("giroFase"));
        h->addWidget(giro);
        h->addStretch(1);
        return w;
    }
    auto* flujo = new FlowLayout(w, 8, 8);
    flujo->setContentsMargins(0, 0, 0, 0);
    const VehiculoLavadoHelper::EstiloFase estilo{12, 14, 12, 8};
    const QPointer<PedidoVehiculoDesktopCard> yo(this);
    const QString desc = descripcion(_venta);
    // The references captured here are used only during this function. The `accion` passed in
    // outlives it inside the button, so it must capture by value, as the calls below do with `yo`
    // and `desc`.
    const auto agregar = [&](const QString& nombre, Rol fondo, Rol borde, Rol color, const QString& icono,
                             const QString& etiqueta, std::function<void()> accion) {
        auto* b = VehiculoLavadoHelper::botonFase(theme::color(fondo), theme::color(borde), icono, etiqueta,
                                                  std::move(accion), theme::color(color), estilo);
        b->setObjectName(nombre);
        flujo->addWidget(b);
    };
    // The phases are tested one by one rather than as alternatives, so a state with two flags set
    // would show the buttons of both. A delivered sale that is neither washing nor ready gets
    // none.
    if (estado.pendiente && !estado.entregado) {
        agregar(QStringLiteral("faseIniciar"), Rol::cieloSuave, Rol::cieloBorde, Rol::cielo,
                QStringLiteral("play_arrow"), QStringLiteral("Iniciar Lavado"), [yo, desc] {
                    if (yo) {
                        yo->avanzarFase(QStringLiteral("iniciar_lavado"),
                                        QStringLiteral("Lavado iniciado para ") + desc);
                    }
                });
    }
    if (estado.lavando) {
        agregar(QStringLiteral("faseTerminar"), Rol::exitoSuave, Rol::exitoBorde, Rol::exitoProfundo,
                QStringLiteral("check_circle"), QStringLiteral("Terminar Lavado"), [yo, desc] {
                    if (yo) {
                        yo->avanzarFase(QStringLiteral("terminar_lavado"),
                                        QStringLiteral("Lavado completado para ") + desc);
                    }
                });
    }
    if (estado.listo) {
        // The notice needs both a phone that is not blank and a service to send it; lacking
        // either, only the delivery button is shown.
        if (!_venta.telefonoCliente.value_or(QString()).trimmed().isEmpty() && _s.avisarListo) {
            agregar(QStringLiteral("faseWhatsApp"), Rol::exitoSuave, Rol::exitoBorde, Rol::exitoProfundo,
                    QStringLiteral("chat_bubble_outline"), QStringLiteral("Auto Listo WhatsApp"), [yo] {
                        if (yo) {
                            Haptics::selection();
                            // Sending the notice does not advance the phase, so _faseEnCurso is
                            // not touched and the buttons remain.
                            yo->_s.avisarListo(yo, yo->_venta);
                        }
                    });
        }
        agregar(QStringLiteral("faseEntregar"), Rol::cieloSuave, Rol::cieloBorde, Rol::cielo, QStringLiteral("key"),
                QStringLiteral("Entregar Auto"), [yo] {
                    if (yo) {
                        yo->avanzarFase(QStringLiteral("entregar"), QStringLiteral("Vehículo entregado al cliente"));
                    }
                });
    }
    return w;
}

// Returns the photo with its two pills when there is a URL, otherwise one large button to attach a
// photo. Either way _accionFoto is left pointing at the control that starts an upload, and `ancho`
// only changes sizes and arrangement.
QWidget* PedidoVehiculoDesktopCard::construirFoto(bool ancho) {
    const QPointer<PedidoVehiculoDesktopCard> yo(this);
    if (const auto url = foto(_venta)) {
        auto* marco = new MarcoFoto;
        marco->setObjectName(QStringLiteral("fotoVehiculo"));
        if (ancho) {
            marco->setFixedSize(250, 186);
        } else {
            // Only the height is fixed when stacked; the width follows the card.
            marco->setFixedHeight(186);
        }
        KorvelCachedImage::Options o;
        o.fit = KorvelCachedImage::Fit::cover;
        o.cacheWidth = 400;
        o.cornerRadius = 14;
        o.errorBuilder = [](const QString&) {
            auto* l = new QLabel(QStringLiteral("No se pudo cargar la foto"));
            l->setObjectName(QStringLiteral("fotoNoCargada"));
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(theme::hoja("color: @textoSecundario; background: @superficieApagada;"));
            return l;
        };
        auto* imagen = new KorvelCachedImage(*url, o, marco);
        imagen->setCursor(Qt::PointingHandCursor);
        // Only the image goes in the layout and covers the frame; the pills are left out of it so
        // that MarcoFoto can place them on top.
        auto* capa = new QVBoxLayout(marco);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(imagen);
        // During an upload the pill changes its text, icon and cursor but stays enabled;
        // tomarOActualizarFoto() is what ignores the click.
        auto* cambiar = _subiendo
                            ? pildora(QStringLiteral("Subiendo..."), QStringLiteral("fotoCambiar"), "hourglass_top")
                            : pildora(QStringLiteral("Cambiar"), QStringLiteral("fotoCambiar"), "photo_camera");
        cambiar->setParent(marco);
        if (_subiendo) {
            cambiar->setCursor(Qt::ArrowCursor);
        }
        auto* ampliar = pildora(QStringLiteral("Ampliar"), QStringLiteral("fotoAmpliar"), "zoom_in");
        ampliar->setParent(marco);
        _accionFoto = cambiar;
        connect(cambiar, &QPushButton::clicked, this, [yo] {
            if (yo) {
                yo->tomarOActualizarFoto();
            }
        });
        // The URL is copied into the action because `url` is a local that ends before the click.
        connect(ampliar, &QPushButton::clicked, this, [yo, u = *url] {
            if (yo) {
                VehiculoLavadoHelper::mostrarFotoCompleta(yo, u);
            }
        });
        marco->colocar(cambiar, ampliar);
        return marco;
    }
    auto* panel = new QPushButton;
    panel->setObjectName(QStringLiteral("fotoPlaceholder"));
    panel->setCursor(_subiendo ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Inside a dialog a push button is an auto-default one, and Enter could open the photo picker
    // unasked.
    panel->setAutoDefault(false);
    if (ancho) {
        panel->setFixedWidth(210);
        panel->setMinimumHeight(168);
    } else {
        panel->setMinimumHeight(72);
    }
    // HexArgb writes the alpha first, as style sheets read it: an alpha of 10 gives "#0a" followed
    // by the six colour digits. The plain name() would drop it and paint a solid background.
    panel->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1.2px solid %2; border-radius: 14px; }")
                             .arg(theme::color(Rol::cielo, 10).name(QColor::HexArgb),
                                  theme::color(Rol::cieloBorde).name(QColor::HexArgb)));
    // The panel runs opposite to the card: in two columns it is a narrow column with the icon
    // above the text, and stacked it is a wide row with the icon beside it.
    auto* caja = new QBoxLayout(ancho ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, panel);
    caja->setContentsMargins(12, 10, 12, 10);
    caja->setSpacing(8);
    caja->setAlignment(Qt::AlignCenter);
    if (_subiendo) {
        caja->addWidget(new Giro(22, Rol::cielo), 0, Qt::AlignCenter);
        caja->addWidget(texto(QStringLiteral("Subiendo foto..."), 12, core::FontWeight::semiBold,
                              theme::hoja("color: @cielo; background: transparent;"), false),
                        0, Qt::AlignCenter);
    } else {
        auto* circulo = new QLabel;
        const int lado = ancho ? 48 : 34;
        circulo->setFixedSize(lado, lado);
        circulo->setAlignment(Qt::AlignCenter);
        circulo->setPixmap(
            core::MaterialIcon("photo_camera").pixmap(ancho ? 24 : 18, theme::color(Rol::cielo), devicePixelRatioF()));
        // A radius of half the side makes the label a circle: 24 for 48 px and 17 for 34 px.
        circulo->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                   .arg(theme::color(Rol::cielo, 31).name(QColor::HexArgb))
                                   .arg(lado / 2));
        caja->addWidget(circulo, 0, Qt::AlignCenter);
        if (ancho) {
            caja->addWidget(texto(QStringLiteral("Adjuntar foto del auto"), 13, core::FontWeight::bold,
                                  theme::hoja("color: @textoPrincipal; background: transparent;"), false),
                            0, Qt::AlignCenter);
            auto* pista = texto(QStringLiteral("Clic para subir desde archivo o cámara"), 11, core::FontWeight::regular,
                                theme::hoja("color: @textoSecundario; background: transparent;"));
            pista->setAlignment(Qt::AlignCenter);
            caja->addWidget(pista, 0, Qt::AlignCenter);
        } else {
            caja->addWidget(texto(QStringLiteral("Adjuntar fotografía física del auto"), 13, core::FontWeight::bold,
                                  theme::hoja("color: @textoPrincipal; background: transparent;")),
                            1);
        }
    }
    // The icon and labels cover much of the button, so they let the mouse through for the click to
    // reach it. This has to come after they are all added, since a later child would be missed.
    for (auto* l : panel->findChildren<QWidget*>()) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    _accionFoto = panel;
    connect(panel, &QPushButton::clicked, this, [yo] {
        if (yo) {
            yo->tomarOActualizarFoto();
        }
    });
    return panel;
}

// Runs one phase change at a time. The flag goes up before the rebuild so that the new content
// shows the spinner, and comes down when the call ends. The result is not looked at: success or
// failure, the card is built again from _venta, which is not changed here.
void PedidoVehiculoDesktopCard::avanzarFase(const QString& fase, const QString& mensaje) {
    if (_faseEnCurso) {
        return;
    }
    _faseEnCurso = true;
    construir();
    const QPointer<PedidoVehiculoDesktopCard> yo(this);
    // The continuation runs in the application object's thread, where widgets may be touched, and
    // checks `yo` itself because that object outlives the card.
    VehiculoLavadoHelper::avanzarFaseLavado(this, fase, mensaje, _onRecargar, _venta, _s.fases).then(qApp, [yo](bool) {
        if (yo) {
            yo->_faseEnCurso = false;
            yo->construir();
        }
    });
}

// Serves both the attach panel and the change pill. A click while _subiendo is set is dropped, so
// a second upload does not start over the first.
void PedidoVehiculoDesktopCard::tomarOActualizarFoto() {
    if (_subiendo) {
        return;
    }
    const QPointer<PedidoVehiculoDesktopCard> yo(this);
    (void)VehiculoLavadoHelper::seleccionarYSubirFotoVehiculo(
        this, _onRecargar,
        [yo](bool subiendo) {
            // Each report copies its value to _subiendo and rebuilds, which switches the photo
            // area between its uploading and normal looks. The card may have been closed
            // meanwhile, hence the check.
            if (yo) {
                yo->_subiendo = subiendo;
                yo->construir();
            }
        },
        _venta, _s.foto);
}

} // namespace korvel::ui
