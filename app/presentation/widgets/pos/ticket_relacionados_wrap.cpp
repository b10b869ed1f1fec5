/*
 * Builds clickable pills for related tickets and lays them out in a centred flow. The wrap creates
 * one chip per reference and passes each its own copy of the business id, reference date and
 * ticket. A chip then works alone: its child labels give it its size, paintEvent draws the pill
 * behind them, and a click hands the stored values to TicketNavigationHelper.
 */
#include "app/presentation/widgets/pos/ticket_relacionados_wrap.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/presentation/utils/ticket_navigation_helper.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace korvel::ui {

namespace {

constexpr int kEspacio = 6;

QLabel* icono(const core::MaterialIcon& nombre, int tamano) {
    auto* l = new QLabel;
    l->setPixmap(nombre.pixmap(tamano, core::brand::primary));
    // Lets the mouse reach the chip underneath, so that the whole pill acts as one button.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

// A folio of "125" gives "Ticket #125" in the long form and "#125" in the short one. Trimming
// serves only the blank test; a folio that is not blank is shown as stored, spaces included.
QString TicketRelacionadoChip::etiqueta(const domain::TicketRelacionadoRef& ref, bool etiquetaLarga) {
    if (ref.folio.trimmed().isEmpty()) {
        return QStringLiteral("Ver ticket");
    }
    return (etiquetaLarga ? QStringLiteral("Ticket #") : QStringLiteral("#")) + ref.folio;
}

TicketRelacionadoChip::TicketRelacionadoChip(domain::TicketRelacionadoRef ref, QString idNegocio, QDateTime referencia,
                                             bool compacto, bool etiquetaLarga, QWidget* parent)
    : QAbstractButton(parent), _ref(std::move(ref)), _idNegocio(std::move(idNegocio)),
      _referencia(std::move(referencia)) {
    setObjectName(QStringLiteral("TicketRelacionadoChip"));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the chip when the pointer enters or leaves, which paintEvent needs to
    // update its hover tint.
    setAttribute(Qt::WA_Hover);
    // Keeps the chip at its sizeHint, so a surrounding layout does not stretch the pill.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int tamanoIcono = compacto ? 12 : 14;
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(compacto ? 8 : 10, compacto ? 4 : 6, compacto ? 8 : 10, compacto ? 4 : 6);
    fila->setSpacing(4);
    fila->addWidget(icono("confirmation_number", tamanoIcono));
    _texto = new QLabel(etiqueta(_ref, etiquetaLarga));
    _texto->setObjectName(QStringLiteral("etiquetaTicket"));
    _texto->setFont(core::AppFonts::font(compacto ? 11 : 12, core::FontWeight::bold));
    _texto->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(core::brand::primary.name()));
    _texto->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(_texto);
    fila->addWidget(icono("chevron_right", tamanoIcono));
    // The visible text lives in a child label and the button's own text stays empty, so assistive
    // tools need the name set here.
    setAccessibleName(_texto->text());
    connect(this, &QAbstractButton::clicked, this, [this] {
        Haptics::selection();
        (void)TicketNavigationHelper::abrirTicket(this, _referencia, _idNegocio, _ref);
    });
}

QString TicketRelacionadoChip::texto() const {
    return _texto->text();
}

QSize TicketRelacionadoChip::sizeHint() const {
    return layout()->sizeHint();
}

void TicketRelacionadoChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget: a width of 100 is drawn from 0.5 to 99.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fondo = core::brand::primary;
    fondo.setAlphaF(underMouse() || isDown() ? 0.16 : 0.08);
    QColor borde = core::brand::primary;
    borde.setAlphaF(0.25);
    QPainterPath pildora;
    // A radius of half the height makes the ends full semicircles; a chip 25 high has an inset
    // height of 24 and a radius of 12.
    pildora.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(pildora, fondo);
    p.setPen(QPen(borde, 1));
    p.drawPath(pildora);
}

TicketRelacionadosWrap::TicketRelacionadosWrap(const std::vector<domain::TicketRelacionadoRef>& refs,
                                               const QString& idNegocio, const QDateTime& referencia, bool compacto,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TicketRelacionadosWrap"));
    if (refs.empty()) {
        // Leaves the widget with no layout and no size; chips then returns an empty list.
        setFixedSize(0, 0);
        return;
    }
    auto* flujo = new FlowLayout(this, kEspacio, kEspacio);
    flujo->setCentrado(true);
    const bool larga = refs.size() == 1;
    for (const auto& ref : refs) {
        flujo->addWidget(new TicketRelacionadoChip(ref, idNegocio, referencia, compacto, larga));
    }
}

std::vector<TicketRelacionadoChip*> TicketRelacionadosWrap::chips() const {
    // The chips are created without a parent, so this search relies on the layout having made them
    // direct children of the wrap.
    const auto lista = findChildren<TicketRelacionadoChip*>(Qt::FindDirectChildrenOnly);
    return {lista.begin(), lista.end()};
}

} // namespace korvel::ui
