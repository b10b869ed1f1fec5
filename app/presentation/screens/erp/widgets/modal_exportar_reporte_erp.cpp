#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"

#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

ModalExportarReporteErp::ModalExportarReporteErp(std::optional<QString> idCategoriaFiltro,
                                                 std::optional<QString> nombreCategoriaFiltro, QWidget* parent)
    : QWidget(parent), _idCategoria(std::move(idCategoriaFiltro)), _nombreCategoria(std::move(nombreCategoriaFiltro)) {
    setObjectName(QStringLiteral("ModalExportarReporteErp"));
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 20, 22, 24);
    v->setSpacing(12);
    QToolButton* cerrar = nullptr;
    v->addLayout(cabeceraConsola(QStringLiteral("Exportar Reporte"), &cerrar));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    auto* ambito = textoConsola(_nombreCategoria ? QStringLiteral("Categoría: ") + *_nombreCategoria
                                                 : QStringLiteral("Período y cuenta activos"),
                                14, false);
    ambito->setObjectName(QStringLiteral("ambitoExportacion"));
    v->addWidget(ambito);
    auto* aviso = textoConsola(QStringLiteral("La exportación a CSV, el ticket de 32 columnas y el resumen para copiar "
                                              "estarán disponibles aquí próximamente."));
    aviso->setObjectName(QStringLiteral("avisoPendiente"));
    v->addWidget(aviso);
}

BottomSheet* ModalExportarReporteErp::show(QWidget* contexto, std::optional<QString> idCategoriaFiltro,
                                           std::optional<QString> nombreCategoriaFiltro) {
    return abrirModalAdaptableOscuro(
        contexto, new ModalExportarReporteErp(std::move(idCategoriaFiltro), std::move(nombreCategoriaFiltro)), 460);
}

} // namespace korvel::ui::erp
