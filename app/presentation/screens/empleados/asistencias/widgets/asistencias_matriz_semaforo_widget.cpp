/*
 * Shows the week as a table whose rows come from a model and whose day cells open a detail dialog.
 * Every refresh takes the same path: the model is rebuilt from the employees, the attendance, the
 * rules and today's date, then either the notice or the card is shown, then the columns and the
 * height are worked out. The sizing comes last because it reads the model's row count. A resize
 * repeats only that last step.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_matriz_semaforo_widget.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_detalle_asistencia_dia.h"
#include "app/presentation/screens/empleados/asistencias/widgets/matriz_semaforo_modelo.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using asistencias::MatrizSemaforoModelo;
using core::AppFonts;
using core::FontWeight;
using theme::Rol;

namespace {

constexpr int kAnchoColaborador = 200;
constexpr int kAnchoResumen = 150;
// In a window under 750 the name and summary columns give way to the days.
constexpr int kAnchoColaboradorEstrecho = 160;
constexpr int kAnchoResumenEstrecho = 130;
// A day cell never narrower than its two times side by side.
constexpr int kAnchoDiaMinimo = 78;
// Used both for the header's fixed height and in the table's height sum, which have to agree.
constexpr int kAltoCabecera = 40;

// The heading row on a light ground; today's day label on a blue tint, bolder.
class CabeceraMatriz : public QHeaderView {
public:
    explicit CabeceraMatriz(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // Widths come only from ajustarColumnas; sections the user could drag would break its sum.
        setSectionResizeMode(QHeaderView::Fixed);
        setHighlightSections(false);
        setSectionsClickable(false);
        setFixedHeight(kAltoCabecera);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        // The cast is unchecked, so this header may only serve a table whose model is a
        // MatrizSemaforoModelo. Without a model the pointer is null and nothing is painted.
        const auto* modelo = static_cast<const MatrizSemaforoModelo*>(model());
        if (modelo == nullptr) {
            return;
        }
        // The pen, brush, font and antialiasing set here must not leak into the next section
        // painted with the same painter.
        painter->save();
        painter->fillRect(rect, theme::color(Rol::superficieTenue));
        const bool hoy = section == modelo->columnaHoy();
        if (hoy) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme::color(Rol::primarioSuave));
            painter->drawRoundedRect(QRectF(rect).adjusted(6, 6, -6, -6), 8, 8);
        }
        painter->setPen(QPen(theme::color(Rol::borde), 1));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setFont(AppFonts::font(11, hoy ? FontWeight::extraBold : FontWeight::bold));
        painter->setPen(theme::color(hoy ? Rol::info : Rol::textoApagado));
        const Qt::Alignment alineado = section == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        // Only the name heading is set in, by 14 pixels; the others are centred over the full
        // section.
        painter->drawText(rect.adjusted(section == 0 ? 14 : 0, 0, 0, 0), alineado,
                          modelo->headerData(section, Qt::Horizontal).toString());
        painter->restore();
    }
};

} // namespace

AsistenciasMatrizSemaforoWidget::AsistenciasMatrizSemaforoWidget(
    std::shared_ptr<AsistenciasProvider> asistencias, std::shared_ptr<ErpConfiguracionProvider> configuracion,
    QString idNegocio, QWidget* parent)
    : QWidget(parent), _asistencias(std::move(asistencias)), _configuracion(std::move(configuracion)),
      _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("AsistenciasMatrizSemaforoWidget"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // The notice and the card share the column, and refrescar shows just one of them at a time.
    _vacio = new QLabel(QStringLiteral("No hay empleados registrados."));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setFont(AppFonts::font(14, FontWeight::medium));
    _vacio->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    _vacio->setMinimumHeight(120);
    col->addWidget(_vacio);

    _tarjeta = new QFrame;
    _tarjeta->setObjectName(QStringLiteral("tarjetaMatriz"));
    _tarjeta->setStyleSheet(
        theme::hoja("#tarjetaMatriz { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"));
    auto* dentro = new QVBoxLayout(_tarjeta);
    dentro->setContentsMargins(1, 1, 1, 1);
    _modelo = new MatrizSemaforoModelo(this);
    _tabla = new QTableView;
    _tabla->setObjectName(QStringLiteral("tablaMatriz"));
    // Set before the custom header is installed, which then takes over the table's model.
    _tabla->setModel(_modelo);
    // The view does not take ownership of a delegate, so the table is passed as its parent.
    _tabla->setItemDelegate(new asistencias::MatrizSemaforoDelegado(_tabla));
    _tabla->setHorizontalHeader(new CabeceraMatriz(_tabla));
    _tabla->verticalHeader()->hide();
    _tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the delegate's height, which lets ajustarColumnas get the total by
    // multiplying.
    _tabla->verticalHeader()->setDefaultSectionSize(asistencias::MatrizSemaforoDelegado::kAltoFila);
    _tabla->setShowGrid(false);
    _tabla->setSelectionMode(QAbstractItemView::NoSelection);
    _tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _tabla->setFocusPolicy(Qt::NoFocus);
    _tabla->setFrameShape(QFrame::NoFrame);
    // The table is always made tall enough for all its rows, so it needs no vertical bar.
    _tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _tabla->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    _tabla->setStyleSheet(theme::hoja("QTableView { background: @superficie; border: none; }"));
    _tabla->viewport()->setCursor(Qt::PointingHandCursor);
    connect(_tabla, &QTableView::clicked, this, &AsistenciasMatrizSemaforoWidget::alPulsar);
    dentro->addWidget(_tabla);
    col->addWidget(_tarjeta);

    // With this widget as receiver, the connection ends when the widget is destroyed, even if the
    // provider lives on.
    connect(_configuracion.get(), &ErpConfiguracionProvider::changed, this,
            &AsistenciasMatrizSemaforoWidget::refrescar);
    // Needs the model, the table, the card and the notice to exist already, so it closes the
    // constructor.
    refrescar();
}

AsistenciasMatrizSemaforoWidget::~AsistenciasMatrizSemaforoWidget() = default;

void AsistenciasMatrizSemaforoWidget::setEmpleados(std::vector<domain::Empleado> empleados) {
    _empleados = std::move(empleados);
    refrescar();
}

void AsistenciasMatrizSemaforoWidget::refrescar() {
    // Today is read anew at each refresh, so a change of date reaches the table with the next one.
    _modelo->refrescar(_empleados, *_asistencias, _configuracion->configuracion(), core::Clock::now().date());
    _vacio->setVisible(_empleados.empty());
    _tarjeta->setVisible(!_empleados.empty());
    ajustarColumnas();
}

void AsistenciasMatrizSemaforoWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This sets a fixed height and may cause another resize, but the result does not depend on the
    // current height, so the second pass settles on the same values.
    ajustarColumnas();
}

void AsistenciasMatrizSemaforoWidget::ajustarColumnas() {
    // Measures the whole window, while the space to share out below is this widget's own width.
    const bool ancha = window()->width() >= 750;
    const int minimo = ancha ? 900 : 700;
    const int colaborador = ancha ? kAnchoColaborador : kAnchoColaboradorEstrecho;
    const int resumen = ancha ? kAnchoResumen : kAnchoResumenEstrecho;
    const int disponible = std::max(0, width() - 4); // the card's border and margin
    // The largest of three widths wins. In a narrow window the columns alone need 160 + 130 + 7 *
    // 78 = 836, so the total never drops below that.
    const int total = std::max({disponible, minimo, colaborador + resumen + 7 * kAnchoDiaMinimo});
    // Integer division can leave up to 6 pixels over. For a wide window and a widget 1000 wide,
    // total is 996 and a day gets (996 - 350) / 7 = 92.
    const int dia = (total - colaborador - resumen) / 7;
    auto* cabecera = _tabla->horizontalHeader();
    // The name column takes the remainder, so the sections add up to total exactly: 996 - 150 -
    // 644 = 202 in that example.
    cabecera->resizeSection(0, total - resumen - 7 * dia);
    for (int c = 1; c <= 7; ++c) {
        cabecera->resizeSection(c, dia);
    }
    cabecera->resizeSection(MatrizSemaforoModelo::kColumnaResumen, resumen);
    // The sideways scroll bar takes its height from the table, so room is added for it when the
    // columns overflow; otherwise it would cover part of the last row.
    const bool barra = total > disponible;
    const int alto = kAltoCabecera + _modelo->rowCount() * asistencias::MatrizSemaforoDelegado::kAltoFila +
                     (barra ? _tabla->horizontalScrollBar()->sizeHint().height() : 0) + 2;
    _tabla->setFixedHeight(alto);
    // The whole height of the rows: the page scrolls, never the table.
    setFixedHeight(_empleados.empty() ? _vacio->sizeHint().height() : alto + 4);
}

void AsistenciasMatrizSemaforoWidget::alPulsar(const QModelIndex& index) {
    // Taps on the name and summary columns do nothing; only columns 1 to 7 stand for days.
    if (!index.isValid() || index.column() < 1 || index.column() > 7) {
        return;
    }
    const auto& fila = _modelo->fila(index.row());
    // Column 1 is the first day, so column 3 reads dias()[2]. The check that follows covers a
    // model holding fewer than seven days.
    const auto d = static_cast<std::size_t>(index.column() - 1);
    if (d >= _modelo->dias().size()) {
        return;
    }
    const QDate dia = _modelo->dias()[d].date();
    const auto* asistencia = _asistencias->obtenerAsistencia(fila.empleado.id, dia);
    // A day without a record still opens the dialog, with an empty optional. An existing record is
    // copied, so the argument does not point into the provider's data.
    ModalDetalleAsistenciaDia::mostrar(this, asistencia != nullptr ? std::optional(*asistencia) : std::nullopt,
                                       fila.empleado, QDateTime(dia, QTime(0, 0)), _idNegocio, _asistencias);
}

} // namespace korvel::ui
