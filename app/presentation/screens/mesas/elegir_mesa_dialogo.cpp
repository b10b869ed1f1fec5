/*
 * Opens the table picker in a window-modal dialog and returns at once; the answer comes later
 * through `alElegir`. The page's terminado signal records the choice in a shared optional and
 * accepts the dialog, and the dialog's finished signal then delivers whatever was recorded.
 */
#include "app/presentation/screens/mesas/elegir_mesa_dialogo.h"

#include "app/presentation/screens/mesas/selector_mesas_page.h"

#include <QDialog>
#include <QVBoxLayout>

namespace korvel::ui {

void elegirMesaEnDialogo(QWidget* sobre, std::shared_ptr<MesasProvider> mesas,
                         std::function<std::optional<QString>()> idNegocio,
                         std::function<void(std::optional<std::pair<QString, QString>>)> alElegir) {
    SelectorMesasServicios s;
    s.mesas = std::move(mesas);
    s.idNegocio = std::move(idNegocio);
    s.esAdmin = [] { return true; };
    s.soloElegir = true;
    auto* dialogo = new QDialog(sobre);
    dialogo->setObjectName(QStringLiteral("dialogoElegirMesa"));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Mesa de autoservicio"));
    dialogo->resize(900, 640);
    auto* col = new QVBoxLayout(dialogo);
    col->setContentsMargins(0, 0, 0, 0);
    auto* pagina = new SelectorMesasPage(s, dialogo);
    col->addWidget(pagina);
    // Shared by both handlers, which outlive this call. It stays empty unless a choice is
    // recorded, so dismissing the dialog answers none.
    auto elegida = std::make_shared<std::optional<std::pair<QString, QString>>>();
    QObject::connect(pagina, &SelectorMesasPage::terminado, dialogo, [dialogo, elegida](const ResultadoMesa& r) {
        if (const auto* mesa = std::get_if<domain::Mesa>(&r)) {
            // A table lacking an id or a name is not recorded: the dialog still closes, and the
            // caller gets none.
            if (!mesa->id.isEmpty() && !mesa->nombre.isEmpty()) {
                *elegida = std::pair{mesa->id, mesa->nombre};
            }
        } else if (std::holds_alternative<SinMesa>(r)) {
            *elegida = std::pair{QStringLiteral("CLEAR"), QString()};
        }
        dialogo->accept();
    });
    QObject::connect(dialogo, &QDialog::finished, dialogo, [elegida, alElegir](int) { alElegir(*elegida); });
    dialogo->open();
}

} // namespace korvel::ui
