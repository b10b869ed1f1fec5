#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/presentation/navigation/nav_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::UserRole;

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

KorvelDrawer::KorvelDrawer(const DrawerState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KorvelDrawer"));
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#KorvelDrawer { background: %1; } QLabel { color: white; }")
                      .arg(core::brand::drawerBackground.name()) +
                  core::AppTheme::scrollBarStyleSheet(true));

    const auto rol = actingRole(state.rolOperador, state.rolPerfil);
    const bool admin = isAdministrator(rol);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader(state));
    column->addWidget(makeEmployeeRow(state, rol));

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("drawerEntries"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(2);
    for (const PosNavItem& item : buildPosNavItems(state.kdsMode, admin, rol, state.serviciosAgenda)) {
        rows->addWidget(makeTile(item, state.pedidosHoy));
        _ids << item.id;
    }
    rows->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #drawerEntries { background: transparent; }"));
    column->addWidget(scroll, 1);

    if (admin) {
        auto* summary = new QLabel(QStringLiteral("RESUMEN DEL TURNO"));
        summary->setObjectName(QStringLiteral("DrawerShiftSummary"));
        summary->setContentsMargins(16, 12, 16, 12);
        summary->setStyleSheet(QStringLiteral("color: #94A3B8; font-size: 11px; font-weight: bold; "
                                              "border-top: 1px solid rgba(255,255,255,30);"));
        column->addWidget(summary);
    }
}

QWidget* KorvelDrawer::makeHeader(const DrawerState& state) {
    auto* header = new QLabel(state.nombreNegocio.isEmpty() ? QStringLiteral("Korvel") : state.nombreNegocio);
    header->setObjectName(QStringLiteral("DrawerBusinessHeader"));
    header->setFixedHeight(104);
    header->setContentsMargins(16, 0, 16, 12);
    header->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    header->setStyleSheet(QStringLiteral("#DrawerBusinessHeader { color: white; font-size: 17px; font-weight: bold; "
                                         "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 "
                                         "%2); }")
                              .arg(core::brand::primaryLight.name(), core::brand::primary.name()));
    return header;
}

QWidget* KorvelDrawer::makeEmployeeRow(const DrawerState& state, std::optional<UserRole> rol) {
    QString nombre = state.nombreOperador;
    if (nombre.isEmpty()) {
        nombre = state.displayName.isEmpty() ? QStringLiteral("Usuario") : state.displayName;
    }
    const QString lugar = !state.estacion.isEmpty()        ? state.estacion
                          : !state.nombreNegocio.isEmpty() ? state.nombreNegocio
                                                           : QStringLiteral("Korvel");
    auto* row = new QLabel(QStringLiteral("%1\n%2 · %3").arg(nombre, rolLabel(rol), lugar));
    row->setObjectName(QStringLiteral("DrawerEmployeeRow"));
    row->setContentsMargins(16, 10, 16, 10);
    return row;
}

QWidget* KorvelDrawer::makeTile(const PosNavItem& item, int pedidosHoy) {
    auto* tile = new QPushButton;
    tile->setObjectName(QStringLiteral("nav_") + item.id);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFlat(true);
    tile->setMinimumHeight(40);
    tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-radius: 10px; }"
                                       "QPushButton:hover { background: rgba(255,255,255,20); }"));
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(12);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(20, 20);
    icon->setPixmap(navIcon(item.icon).pixmap(20, QColor(0xCB, 0xD5, 0xE1), devicePixelRatioF()));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    auto* label = new QLabel(item.label);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);

    const QString counter = item.badge == PosNavBadge::pedidos ? badgeText(pedidosHoy) : QString();
    if (!counter.isEmpty()) {
        auto* pill = new QLabel(counter);
        pill->setObjectName(QStringLiteral("badge"));
        pill->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: bold; border-radius: 8px; "
                                           "padding: 1px 6px;")
                                .arg(core::brand::danger.name()));
        layout->addWidget(pill);
    } else if (item.adminOnly) {
        auto* tag = new QLabel(QStringLiteral("ADMIN"));
        tag->setObjectName(QStringLiteral("adminTag"));
        tag->setStyleSheet(QStringLiteral("color: rgba(255,255,255,110); font-size: 9px;"));
        layout->addWidget(tag);
    }
    connect(tile, &QPushButton::clicked, this, [this, id = item.id] { emit entrySelected(id); });
    return tile;
}

} // namespace korvel::ui
