#include "app/presentation/widgets/live_connection_badge.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/data/services/realtime/rtdb_signals_service.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace korvel::ui {

LiveConnectionBadge::LiveConnectionBadge(std::shared_ptr<data::RtdbSignalsService> signals_, double fontSize,
                                         double dotSize, QWidget* parent)
    : QWidget(parent), _signals(std::move(signals_)), _fontSize(fontSize), _dotSize(dotSize) {
    setObjectName(QStringLiteral("LiveConnectionBadge"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    _dot = new QWidget;
    _dot->setObjectName(QStringLiteral("liveDot"));
    _dot->setAttribute(Qt::WA_StyledBackground, true);
    const int side = std::max(2, qRound(_dotSize));
    _dot->setFixedSize(side, side);
    auto* glow = new QGraphicsDropShadowEffect(_dot);
    glow->setBlurRadius(5);
    glow->setOffset(0, 0);
    _dot->setGraphicsEffect(glow);
    row->addWidget(_dot, 0, Qt::AlignVCenter);
    _label = new QLabel;
    _label->setObjectName(QStringLiteral("liveText"));
    _label->setFont(core::AppFonts::font(_fontSize, core::FontWeight::bold));
    row->addWidget(_label, 1);
    if (_signals) {
        _live = _signals->isLiveConnected();
        connect(_signals.get(), &data::RtdbSignalsService::liveConnectedChanged, this, &LiveConnectionBadge::setLive);
    }
    refresh();
}

void LiveConnectionBadge::setIdNegocio(const QString& idNegocio) {
    _idNegocio = idNegocio;
    refresh();
}

QString LiveConnectionBadge::text() const {
    return _idNegocio.isEmpty() ? QString() : _label->text();
}

void LiveConnectionBadge::setLive(bool live) {
    if (live != _live) {
        _live = live;
        refresh();
    }
}

void LiveConnectionBadge::refresh() {
    if (_idNegocio.isEmpty()) {
        // No business: no realtime channel could be live.
        setFixedSize(0, 0);
        hide();
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QColor colour = _live ? core::brand::live : core::brand::offline;
    _label->setText(_live ? QStringLiteral("En línea") : QStringLiteral("Modo sin conexión"));
    _label->setStyleSheet(
        QStringLiteral("color: %1;").arg(_live ? theme::hoja("@textoInverso(204)") : core::brand::offline.name()));
    _dot->setStyleSheet(QStringLiteral("#liveDot { background: %1; border-radius: %2px; }")
                            .arg(colour.name())
                            .arg(_dot->width() / 2.0));
    if (auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(_dot->graphicsEffect())) {
        QColor shadow = colour;
        shadow.setAlphaF(0.65);
        glow->setColor(shadow);
    }
    show();
}

} // namespace korvel::ui
