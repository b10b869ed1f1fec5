#pragma once

#include "app/presentation/screens/autoservicio/autoservicio_logica.h"
#include "app/presentation/screens/autoservicio/widgets/rejilla_secciones.h"

#include <QHash>
#include <QWidget>

#include <optional>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVariantAnimation;

namespace korvel::ui {

// The kiosk's body while nothing is searched: the whole menu as one scroll of category sections, with a strip
// of chips that shows the section on screen (the last header within 48 px of the top) and jumps to one; "Menú"
// opens a sheet of the categories. Categories are places in one list, never a filter.
class AutoservicioCatalog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUmbralSeccion = 48;

    AutoservicioCatalog(RejillaSecciones::VistaDe vistaDe, QWidget* parent = nullptr);

    // The candidates in catalogue order, the loaded categories and the grid's column count.
    void setProductos(const std::vector<const domain::Producto*>& candidatos,
                      const std::vector<domain::Categoria>& categorias, int columnas);
    void refrescar() { _rejilla->refrescar(); }

    RejillaSecciones* rejilla() const { return _rejilla; }
    const std::vector<autoservicio::Seccion>& secciones() const { return _rejilla->secciones(); }
    // The section on screen; none before it is first worked out, which is also the id of "Otros".
    const std::optional<QString>& seleccionada() const { return _seleccionada; }
    bool mostrandoVacio() const;
    QPushButton* chipMenu() const { return _chipMenu; }
    QPushButton* chipDe(const std::optional<QString>& idSeccion) const;
    QScrollArea* tira() const { return _tira; }

    void actualizarSeccionVisible();
    void irASeccion(const std::optional<QString>& idSeccion);
    void abrirCategorias();

signals:
    void tocado(const QString& idProducto);

private:
    void reconstruirChips();
    void marcarChips();
    void centrarSeleccionada();

    RejillaSecciones* _rejilla = nullptr;
    QStackedLayout* _pila = nullptr;
    QWidget* _vacio = nullptr;
    QWidget* _conMenu = nullptr;
    QPushButton* _chipMenu = nullptr;
    QScrollArea* _tira = nullptr;
    QHBoxLayout* _filaChips = nullptr;
    QHash<QString, QPushButton*> _chips; // by section id ("" for "Otros")
    QString _firmaChips;
    std::vector<domain::Categoria> _ofrecidas;
    std::optional<QString> _seleccionada;
    QVariantAnimation* _centrado = nullptr;
};

} // namespace korvel::ui
