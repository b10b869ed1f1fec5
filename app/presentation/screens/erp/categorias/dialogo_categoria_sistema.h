#pragma once

#include <QString>
#include <QWidget>

namespace korvel::ui {
class BottomSheet;
}

namespace korvel::ui::erp {

// "Categoría del Sistema": a category the system manages cannot be deleted; only "Entendido" closes it.
class DialogoCategoriaSistema : public QWidget {
    Q_OBJECT
public:
    explicit DialogoCategoriaSistema(const QString& nombre, QWidget* parent = nullptr);
    static BottomSheet* show(QWidget* contexto, const QString& nombre);
};

} // namespace korvel::ui::erp
