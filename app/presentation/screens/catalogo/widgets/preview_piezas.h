#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QBoxLayout>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

class QLineEdit;

namespace korvel::ui {

// Small shared pieces of the product preview's sections.
namespace preview {

QLabel* texto(const QString& t, double px, core::FontWeight peso, theme::Rol color, QWidget* parent = nullptr);
// Sets a style property and repolishes only when it changed, so refreshing an unchanged row costs nothing.
void propiedad(QWidget* w, const char* nombre, const QVariant& valor);
// Sets the text only when it differs.
void ponerTexto(QLabel* l, const QString& t);
// Puts the field's text without moving the cursor of someone typing in it.
void ponerTexto(QLineEdit* l, const QString& t);
// A price field: the one amount field, a comma read as the point.
CampoMonto* campoPrecio();

// "Listo" in green with a check mark, or "Obligatorio" in pink.
class Insignia : public QLabel {
    Q_OBJECT
public:
    explicit Insignia(QWidget* parent = nullptr);
    void mostrar(bool listo);
    bool listo() const { return _listo; }

private:
    bool _listo = false;
    bool _puesto = false;
};

// Keeps one widget per id in `layout` from `desde` on, in the ids' order: widgets of ids that went are deleted,
// new ids get a widget from `crear`, the rest are reused and only moved when their place changed.
template <typename W>
void reconciliar(QBoxLayout* layout, int desde, std::map<QString, W*>& filas, const std::vector<QString>& ids,
                 const std::function<W*(const QString&)>& crear) {
    for (auto it = filas.begin(); it != filas.end();) {
        if (std::find(ids.begin(), ids.end(), it->first) == ids.end()) {
            layout->removeWidget(it->second);
            it->second->hide();
            it->second->deleteLater(); // the removing tap may be running inside that row
            it = filas.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        W*& w = filas[ids[i]];
        const int lugar = desde + static_cast<int>(i);
        if (w == nullptr) {
            w = crear(ids[i]);
            layout->insertWidget(lugar, w);
        } else if (layout->indexOf(w) != lugar) {
            layout->removeWidget(w);
            layout->insertWidget(lugar, w);
        }
    }
}

} // namespace preview
} // namespace korvel::ui
