/*
 * Builds the side menu of the application from a DrawerState: header, employee row, menu entries
 * and, for an administrator, a sync row and the shift's figures. The constructor reads the state
 * once and stacks the pieces that the make functions return; the menu's counters are not updated
 * afterwards, while the shift summary follows the dashboard's changes. Clicks do no navigation
 * here: they leave as signals, with an entry's id where there is one, for the owner to act on.
 * Header pieces are placed by hand on each resize, because the logo and the texts overlap the
 * banner.
 */
#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/navigation/nav_icons.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/widgets/fila_registros_no_sincronizados.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/live_connection_badge.h"
#include "app/presentation/widgets/pos/semaforo_demanda_widget.h"
#include "app/presentation/widgets/texto_entero.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::UserRole;

// A missing role and a role without a case of its own both read "Empleado", so a new UserRole
// shows that until it is given a label here.
QString rolLabel(std::optional<UserRole> rol) {
    if (!rol) {
        return QStringLiteral("Empleado");
    }
    switch (*rol) {
    case UserRole::admin:
        return QStringLiteral("Admin");
    case UserRole::cajero:
        return QStringLiteral("Cajero");
    case UserRole::mesero:
        return QStringLiteral("Mesero");
    case UserRole::lavador:
        return QStringLiteral("Lavador");
    case UserRole::cocinero:
        return QStringLiteral("Cocina");
    case UserRole::superAdmin:
        return QStringLiteral("Super Admin");
    case UserRole::fleetManager:
        return QStringLiteral("Admin Flotilla");
    case UserRole::fleetOperator:
        return QStringLiteral("Operador Flotilla");
    default:
        return QStringLiteral("Empleado");
    }
}

// Counts from the orders list only when it is on today and the loaded date is the selected one;
// otherwise its sales may belong to another day, and the dashboard's figure is used, or the
// state's fixed one when there is no dashboard. A sale is left out if either its order or the sale
// itself is cancelled: of 5 sales, one cancelled each way, 3 count.
int pedidosHoy(const DrawerState& state) {
    if (!state.pedidos || !state.pedidos->esHoy() ||
        state.pedidos->fechaCargada() != state.pedidos->fechaSeleccionada()) {
        return state.dashboard ? state.dashboard->pedidosHoy() : state.pedidosHoy;
    }
    const auto& ventas = state.pedidos->ventas();
    return static_cast<int>(std::count_if(ventas.begin(), ventas.end(), [](const domain::Venta& venta) {
        return venta.estadoPedido != domain::EstadoPedido::cancelado &&
               venta.estadoVenta != domain::EstadoVenta::cancelada;
    }));
}

// `state` is only read during construction, apart from the shared providers that some pieces keep.
// To show another role, business or menu the drawer has to be built again.
KorvelDrawer::KorvelDrawer(const DrawerState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KorvelDrawer"));
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_StyledBackground, true);
    // The scroll bar's sheet is joined after arg(), so the colour is filled into the drawer's own
    // rules only.
    setStyleSheet(theme::hoja("#KorvelDrawer { background: %1; } QLabel { color: @textoInverso; }")
                      .arg(core::brand::drawerBackground.name()) +
                  core::AppTheme::scrollBarStyleSheet(true));

    // One acting role, worked out from the operator's and the profile's, decides the menu entries,
    // the employee row's label and the blocks reserved for administrators.
    const auto rol = actingRole(state.rolOperador, state.rolPerfil);
    const bool admin = isAdministrator(rol);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader(state, admin));
    column->addWidget(makeEmployeeRow(state, rol));
    if (state.negocio) {
        auto* semaforo = new SemaforoDemandaWidget(state.negocio, 14);
        semaforo->seguirHorarios(state.horarios, state.idNegocio);
        column->addWidget(semaforo);
    }

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("drawerEntries"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(2);
    // `_ids` is filled in the same pass as the rows, so both keep the order of buildPosNavItems.
    for (const PosNavItem& item :
         buildPosNavItems(state.kdsMode, admin, rol, state.serviciosAgenda, state.administraFlotilla)) {
        rows->addWidget(makeTile(item, pedidosHoy(state)));
        _ids << item.id;
    }
    // The stretch keeps a short menu at the top when the scroll area is taller than its rows.
    rows->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #drawerEntries { background: transparent; }"));
    // The only stretched piece of the column: the menu takes the spare height and scrolls when it
    // lacks room, while the header above and the rows below stay in view.
    column->addWidget(scroll, 1);

    if (admin && state.registrosNoSincronizados) {
        column->addWidget(makeSyncRow(state.registrosNoSincronizados));
    }
    if (admin) {
        column->addWidget(makeShiftSummary(state));
    }
}

// The figures are written by one function, `mostrar`, called once here and then on each change of
// the dashboard. Without a dashboard they keep their first values: zero sales and the order count
// from the state.
QWidget* KorvelDrawer::makeShiftSummary(const DrawerState& state) {
    auto* summary = new QWidget;
    summary->setObjectName(QStringLiteral("DrawerShiftSummary"));
    summary->setAttribute(Qt::WA_StyledBackground, true);
    summary->setStyleSheet(theme::hoja("#DrawerShiftSummary { border-top: 1px solid @textoInverso(30); }"));
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(16, 10, 16, 12);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("RESUMEN DEL TURNO"));
    caption->setStyleSheet(theme::hoja("color: @textoTenue; font-size: 11px; font-weight: bold;"));
    header->addWidget(caption, 1);
    auto* refrescar = new QToolButton;
    refrescar->setObjectName(QStringLiteral("drawerRefrescarResumen"));
    refrescar->setToolTip(QStringLiteral("Refrescar"));
    refrescar->setCursor(Qt::PointingHandCursor);
    refrescar->setAutoRaise(true);
    refrescar->setFixedSize(28, 28);
    refrescar->setStyleSheet(theme::hoja("QToolButton { border: none; border-radius: 6px; }"
                                         "QToolButton:hover { background: @textoInverso(20); }"));
    header->addWidget(refrescar);
    auto* cambiar = new QToolButton;
    cambiar->setObjectName(QStringLiteral("drawerCambiarEmpleado"));
    cambiar->setToolTip(QStringLiteral("Cambiar de Empleado"));
    cambiar->setCursor(Qt::PointingHandCursor);
    cambiar->setAutoRaise(true);
    cambiar->setFixedSize(28, 28);
    cambiar->setIcon(core::MaterialIcon("switch_account").icon(16, theme::color(theme::Rol::textoInverso, 160)));
    // Shares the refresh button's sheet, so that one must be styled first.
    cambiar->setStyleSheet(refrescar->styleSheet());
    connect(cambiar, &QToolButton::clicked, this, [this] {
        Haptics::medium();
        emit cambiarEmpleadoRequested();
    });
    header->addWidget(cambiar);
    column->addLayout(header);

    auto* figures = new QHBoxLayout;
    // Adds a column with a caption over a number and returns the number's label, still empty, for
    // `mostrar` to fill. It captures the layout by pointer and is used only inside this function.
    const auto figure = [figures](const QString& name, const QString& label) {
        auto* box = new QVBoxLayout;
        auto* l = new QLabel(label);
        l->setStyleSheet(theme::hoja("color: @textoTenue; font-size: 11px;"));
        auto* v = new QLabel;
        v->setObjectName(name);
        v->setFont(core::AppFonts::font(15, core::FontWeight::extraBold));
        box->addWidget(l);
        box->addWidget(v);
        figures->addLayout(box, 1);
        return v;
    };
    // Guarded pointers, because `mostrar` lives on in a connection and tests each label before
    // writing to it.
    QPointer<QLabel> ventas = figure(QStringLiteral("drawerVentasHoy"), QStringLiteral("Ventas hoy"));
    QPointer<QLabel> pedidos = figure(QStringLiteral("drawerPedidosHoy"), QStringLiteral("Pedidos"));
    column->addLayout(figures);

    const std::shared_ptr<DashboardProvider> dashboard = state.dashboard;
    QPointer<QToolButton> boton = refrescar;
    // Captures copies, since it outlives this call. The copy of `dashboard` keeps the provider
    // alive for as long as the connection stands. The order count shown here is the dashboard's,
    // without the count over the orders list that the menu's counter prefers.
    const auto mostrar = [ventas, pedidos, boton, dashboard, fijo = state.pedidosHoy] {
        if (boton) {
            // A turning arrow while the first load runs.
            const bool cargando = dashboard && dashboard->status() == DashboardProvider::Status::loading;
            const core::MaterialIcon icono = cargando ? core::MaterialIcon("autorenew") : core::MaterialIcon("refresh");
            boton->setIcon(icono.icon(16, theme::color(theme::Rol::textoInverso, 160)));
        }
        if (ventas) {
            ventas->setText(core::formatMetaMoney(dashboard ? dashboard->ventasTurno() : 0.0));
        }
        if (pedidos) {
            pedidos->setText(QString::number(dashboard ? dashboard->pedidosHoy() : fijo));
        }
    };
    // Called before connecting, so the labels and the refresh icon are right at once and not only
    // after the first change.
    mostrar();
    if (dashboard) {
        // With `summary` as context the connection ends when that widget is destroyed, which also
        // releases the provider held by the lambda.
        connect(dashboard.get(), &DashboardProvider::changed, summary, mostrar);
        connect(refrescar, &QToolButton::clicked, summary, [dashboard] {
            Haptics::light();
            dashboard->refresh();
        });
    }
    return summary;
}

namespace {

// The room of the header's title beside the logo.
constexpr int kTextoCabecera = 150;

// No role at all counts as not fleet: an empty optional is not equal to either value.
bool isFleet(std::optional<UserRole> rol) {
    return rol == UserRole::fleetManager || rol == UserRole::fleetOperator;
}

// The banner of the header: the cover under a darkening gradient, else a blue gradient with a soft light.
class Banner : public QWidget {
public:
    // `_hasCover` records that an address was given, not that the image loaded. An empty address
    // makes no image widget, and paintEvent then draws the gradient.
    Banner(const QString& urlPortada, QWidget* parent) : QWidget(parent), _hasCover(!urlPortada.isEmpty()) {
        setObjectName(QStringLiteral("drawerBanner"));
        if (_hasCover) {
            KorvelCachedImage::Options options;
            options.fit = KorvelCachedImage::Fit::cover;
            options.cornerRadius = kRadius;
            options.errorBuilder = [](const QString&) -> QWidget* { return nullptr; }; // a failed cover: nothing
            _cover = new KorvelCachedImage(urlPortada, options, this);
            _cover->setObjectName(QStringLiteral("drawerCover"));
            _cover->lower();
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (_cover != nullptr) {
            // The cover is in no layout, so it has to be stretched over the banner at each resize.
            _cover->setGeometry(rect());
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        // With a cover the banner draws nothing itself, as the image is a child widget and covers
        // it. If that image fails, the drawer's background shows and the blue gradient does not
        // take its place.
        if (!_hasCover) {
            QLinearGradient fill(rect().topLeft(), rect().bottomRight());
            fill.setColorAt(0, core::brand::primaryLight);
            fill.setColorAt(1, core::brand::primary);
            painter.fillPath(shape, fill);
            // Centred near the top right with a radius of 45% of the width: a banner 256 by 84 has
            // it at (204.8, 8.4) with radius 115.2. Past the radius the last stop goes on, and its
            // alpha of 0 leaves the blue as it is.
            QRadialGradient light(QPointF(width() * 0.8, height() * 0.1), width() * 0.45);
            light.setColorAt(0, theme::color(theme::Rol::textoInverso, 70));
            light.setColorAt(1, theme::color(theme::Rol::textoInverso, 0));
            painter.fillPath(shape, light);
        }
    }

public:
    // Shared by the gradient, the cover and the shade, so that their rounded corners coincide.
    static constexpr double kRadius = 16;

private:
    bool _hasCover;
    KorvelCachedImage* _cover = nullptr;
};

// Darkens the lower part of the cover so the white title stays readable; painted above the cover.
class BannerShade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A widget of its own because children are painted over their parent: drawn in the banner's
    // paintEvent, the shade would lie under the cover. Its alpha grows evenly from 40 at the top
    // to 190 at the bottom, where the title and the status stand.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), Banner::kRadius, Banner::kRadius);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, theme::color(theme::Rol::tinta, 40));
        shade.setColorAt(1, theme::color(theme::Rol::tinta, 190));
        painter.fillPath(shape, shade);
    }
};

// Lays out the header's pieces: the banner on top, the logo across its lower edge, title and badge beside.
class BusinessHeader : public QWidget {
public:
    using QWidget::QWidget;

    // Set by makeHeader and owned by this widget as their Qt parent. `shade` and `edit` may stay
    // null; `banner`, `logo`, `title` and `status` are used unchecked in resizeEvent, so they must
    // be set before the header is shown.
    Banner* banner = nullptr;
    QWidget* shade = nullptr;
    QWidget* edit = nullptr;
    QWidget* logo = nullptr;
    QWidget* title = nullptr;
    QWidget* status = nullptr;

protected:
    // For a header 280 wide the banner covers x 12 to 267 and y 8 to 91. The logo goes to (22, 45)
    // and, being 56 high, ends at y 100, inside the fixed height of 104. The texts start at x 90
    // and are 167 wide, which keeps them 10 from the banner's right edge.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QRect bannerBox(12, 8, width() - 24, 84);
        banner->setGeometry(bannerBox);
        if (shade != nullptr) {
            shade->setGeometry(bannerBox);
        }
        if (edit != nullptr) {
            edit->move(bannerBox.right() - edit->width() - 8, bannerBox.top() + 8);
        }
        logo->move(bannerBox.left() + 10, bannerBox.bottom() - 46);
        const int textLeft = bannerBox.left() + 10 + 56 + 12;
        const int textWidth = bannerBox.right() - 10 - textLeft;
        const auto* label = qobject_cast<QLabel*>(title);
        // A title on one line takes 22; a wrapped one takes what its lines need at this width.
        const int alto = label != nullptr && label->wordWrap() ? label->heightForWidth(textWidth) : 22;
        // The lower edge is fixed and the height is taken upwards, so a longer title never meets
        // the status line. With the banner's bottom at 91, a title 22 high starts at y 47 and one
        // 40 high at y 29; both end just above y 69, and the status starts at 71.
        title->setGeometry(textLeft, bannerBox.bottom() - 22 - alto, textWidth, alto);
        status->setGeometry(textLeft, bannerBox.bottom() - 20, textWidth, 16);
    }
};

} // namespace

QWidget* KorvelDrawer::makeHeader(const DrawerState& state, bool admin) {
    // Goes by the profile's role, not the acting one that gave `admin`: an operator working under
    // a fleet profile still sees the fleet's header.
    const bool fleet = isFleet(state.rolPerfil);
    QString title;
    if (fleet) {
        title = state.nombreFlotilla.value_or(QString());
        if (title.isEmpty()) {
            title = QStringLiteral("Mi Flotilla");
        }
    } else {
        title = state.nombreNegocio.isEmpty() ? QStringLiteral("Korvel") : state.nombreNegocio;
    }

    auto* header = new BusinessHeader;
    header->setObjectName(QStringLiteral("DrawerBusinessHeader"));
    // Qt holds back the resize event of a widget not yet shown until it is shown, so resizeEvent
    // finds the pieces that are set further down.
    header->setFixedHeight(104);
    // A fleet gets an empty address and therefore the blue gradient, whatever cover the state
    // carries.
    header->banner = new Banner(fleet ? QString() : state.urlPortada, header);
    if (!fleet && !state.urlPortada.isEmpty()) {
        // The order of creation is the stacking order: the shade goes over the banner, and the
        // button, logo and texts made later go over the shade.
        header->shade = new BannerShade(header);
        header->shade->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    if (admin) {
        auto* edit = new QToolButton(header);
        edit->setObjectName(QStringLiteral("GlassEditButton"));
        edit->setFixedSize(30, 30);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setToolTip(QStringLiteral("Editar negocio"));
        edit->setIcon(core::MaterialIcon("edit").icon(16, theme::color(theme::Rol::textoInverso)));
        edit->setIconSize(QSize(16, 16));
        edit->setStyleSheet(theme::hoja("QToolButton#GlassEditButton { background: @tinta(90); "
                                        "border: 1px solid @textoInverso(60); border-radius: 10px; }"));
        connect(edit, &QToolButton::clicked, this, [this] {
            Haptics::light();
            emit editNegocioRequested();
        });
        header->edit = edit;
    }

    GradientThumb::Options logoOptions;
    logoOptions.radius = 16;
    QString logoName;
    if (fleet) {
        // The fleet's logo is a single letter: " rutas norte" gives "R", and a missing or blank
        // name gives "F".
        const QString name = state.nombreFlotilla.value_or(QString()).trimmed();
        logoName = name.isEmpty() ? QStringLiteral("F") : name.left(1).toUpper();
    } else {
        // A business hands over its whole name and its logo's address; with no name the title's
        // fallback, "Korvel", stands in.
        logoName = state.nombreNegocio.isEmpty() ? title : state.nombreNegocio;
        logoOptions.imageUrl = state.urlLogo;
    }
    auto* logo = new GradientThumb(logoName, 56, logoOptions, header);
    logo->setObjectName(QStringLiteral("drawerLogo"));
    auto* glow = new QGraphicsDropShadowEffect(logo);
    QColor glowColour = core::brand::primary;
    // Changes a local copy, so the brand's colour itself keeps its own alpha.
    glowColour.setAlphaF(0.45);
    glow->setColor(glowColour);
    glow->setBlurRadius(18);
    glow->setOffset(0, 4);
    // The logo takes ownership of the effect, and a widget holds one at a time: setting another
    // would delete this one.
    logo->setGraphicsEffect(glow);
    header->logo = logo;

    auto* titleLabel = new QLabel(header);
    titleLabel->setObjectName(QStringLiteral("drawerTitle"));
    titleLabel->setStyleSheet(theme::hoja("color: @textoInverso;"));
    // The business's whole name: a smaller size, else two lines rising over the banner.
    textoEntero(titleLabel, title, 16, 14, core::FontWeight::extraBold, kTextoCabecera);
    titleLabel->setToolTip(title);
    header->title = titleLabel;

    // Both kinds fill the same slot. The fleet's is a fixed text that follows nothing, while a
    // business gets a badge given the realtime source and the business id.
    if (fleet) {
        auto* active = new QLabel(QStringLiteral("● Flotilla Activa"), header);
        active->setObjectName(QStringLiteral("fleetActive"));
        active->setFont(core::AppFonts::font(10, core::FontWeight::bold));
        active->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::live.name()));
        header->status = active;
    } else {
        auto* badge = new LiveConnectionBadge(state.realtime, 10, 6, header);
        badge->setIdNegocio(state.idNegocio);
        header->status = badge;
    }
    return header;
}

// Each text falls back step by step. The name is the operator's, then the profile's display name,
// then "Usuario"; the place is the station, then the fleet, then the business, then "Korvel". With
// no operator, station or role set, Ana of a business named Sol reads "Ana" over "Empleado · Sol".
QWidget* KorvelDrawer::makeEmployeeRow(const DrawerState& state, std::optional<UserRole> rol) {
    QString nombre = state.nombreOperador;
    if (nombre.isEmpty()) {
        nombre = state.displayName.isEmpty() ? QStringLiteral("Usuario") : state.displayName;
    }
    QString lugar = state.estacion;
    if (lugar.isEmpty()) {
        lugar = state.nombreFlotilla.value_or(QString());
    }
    if (lugar.isEmpty()) {
        lugar = state.nombreNegocio.isEmpty() ? QStringLiteral("Korvel") : state.nombreNegocio;
    }
    // The whole row is one button with labels laid inside it. Each child lets the mouse through,
    // so a press on the avatar or on a text still clicks and hovers the button; a child added
    // later needs the same attribute.
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("DrawerEmployeeRow"));
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setMinimumHeight(56);
    row->setStyleSheet(theme::hoja("QPushButton#DrawerEmployeeRow { border: none; border-radius: 12px; "
                                   "background: @textoInverso(10); margin: 4px 8px; }"
                                   "QPushButton#DrawerEmployeeRow:hover { background: @textoInverso(22); }"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->setSpacing(10);
    GradientThumb::Options avatar;
    avatar.radius = 999;
    avatar.fontSize = 13;
    auto* thumb = new GradientThumb(nombre, 32, avatar);
    thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(thumb);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new QLabel;
    name->setObjectName(QStringLiteral("employeeName"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* detail = new QLabel;
    detail->setObjectName(QStringLiteral("employeeDetail"));
    detail->setStyleSheet(theme::hoja("color: @textoTenue;"));
    detail->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Beside the avatar and the chevron, each whole: a smaller size, else two lines.
    constexpr int kTextWidth = kWidth - 2 * 18 - 32 - 2 * 10 - 20 - 16;
    // kTextWidth is kWidth less 124: 36 for the side margins, 32 for the avatar, 20 for two gaps,
    // 20 for the chevron and 16 more. A change to those sizes has to be carried into it, or the
    // texts are fitted to the wrong room.
    textoEntero(name, nombre, 14, 12, core::FontWeight::bold, kTextWidth);
    textoEntero(detail, QStringLiteral("%1 · %2").arg(rolLabel(rol), lugar), 11.5, 10.5, core::FontWeight::medium,
                kTextWidth);
    // A wrapped text's second line makes the row that much taller (the button does not ask its layout).
    for (const QLabel* l : {name, detail}) {
        // Has to come after both textoEntero calls, which settle the wrapping and the font. With
        // both texts wrapped and line spacings of 17 and 14, the minimum goes from 56 to 87.
        if (l->wordWrap()) {
            row->setMinimumHeight(row->minimumHeight() + l->fontMetrics().lineSpacing());
        }
    }
    texts->addWidget(name);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto* chevron = new QLabel;
    // Drawn at the drawer's pixel ratio so that the icon stays sharp on a scaled screen.
    chevron->setPixmap(
        core::MaterialIcon("chevron_right").pixmap(20, theme::color(theme::Rol::textoTenue), devicePixelRatioF()));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron);
    connect(row, &QPushButton::clicked, this, [this] {
        Haptics::light();
        emit employeeRowTapped();
    });
    return row;
}

// One menu entry: icon, label and at most one marker at the right. The object name carries the
// entry's id after "nav_", and the click sends the bare id.
QWidget* KorvelDrawer::makeTile(const PosNavItem& item, int pedidosHoy) {
    auto* tile = new QPushButton;
    tile->setObjectName(QStringLiteral("nav_") + item.id);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFlat(true);
    tile->setMinimumHeight(40);
    tile->setStyleSheet(theme::hoja("QPushButton { text-align: left; border: none; border-radius: 10px; }"
                                    "QPushButton:hover { background: @textoInverso(20); }"));
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(12);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(20, 20);
    icon->setPixmap(navIcon(item.icon).pixmap(20, theme::color(theme::Rol::bordeFuerte), devicePixelRatioF()));
    // Icon and label let the mouse through to the button beneath, which draws the hover and gets
    // the click.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);

    // Only an entry whose badge is `pedidos` can have a counter, and an empty text from badgeText
    // means no pill.
    const QString counter = item.badge == PosNavBadge::pedidos ? badgeText(pedidosHoy) : QString();
    // A long label ("Estatus de Repartidores") takes a smaller size, else two lines, never an ellipsis: the room
    // beside the icon, the row's margins, the list's and its scroll bar's, and the counter or the "ADMIN" tag.
    const int marcador = !counter.isEmpty() ? 28 + 12
                         : item.adminOnly
                             ? QFontMetrics(core::AppFonts::font(9)).horizontalAdvance(QStringLiteral("ADMIN")) + 12
                             : 0;
    // The room is kWidth less 80 and less the marker's share: in a drawer 280 wide, 200 for a
    // plain entry and 160 for one with a counter, whose pill is allowed 28 plus the 12 of spacing.
    textoEntero(label, item.label, 14, 12, core::FontWeight::semiBold,
                kWidth - 2 * 8 - 8 - 2 * 12 - 20 - 12 - marcador);
    // A counter wins over the "ADMIN" tag when an entry has both. `marcador` above chooses in the
    // same order, and the two must stay in step for the label to be fitted beside the marker
    // really shown.
    if (!counter.isEmpty()) {
        auto* pill = new QLabel(counter);
        pill->setObjectName(QStringLiteral("badge"));
        pill->setStyleSheet(theme::hoja("background: %1; color: @textoInverso; font-weight: bold; border-radius: 8px; "
                                        "padding: 1px 6px;")
                                .arg(core::brand::danger.name()));
        layout->addWidget(pill);
    } else if (item.adminOnly) {
        auto* tag = new QLabel(QStringLiteral("ADMIN"));
        tag->setObjectName(QStringLiteral("adminTag"));
        tag->setStyleSheet(theme::hoja("color: @textoInverso(110); font-size: 9px;"));
        layout->addWidget(tag);
    }
    // The id is captured by value, since `item` belongs to a list that is gone once the
    // constructor's loop ends.
    connect(tile, &QPushButton::clicked, this, [this, id = item.id] { emit entrySelected(id); });
    return tile;
}

// A click leaves through the same signal as a menu entry, with a fixed id, so the owner needs no
// separate connection for it. This id is not added to `_ids` here.
QWidget* KorvelDrawer::makeSyncRow(const std::shared_ptr<RegistrosNoSincronizadosProvider>& registros) {
    auto* fila = crearFilaRegistrosNoSincronizados(
        registros, true, [this] { emit entrySelected(QStringLiteral("registros_no_sincronizados")); });
    fila->setObjectName(QStringLiteral("drawerSyncRow"));
    return fila;
}

} // namespace korvel::ui
