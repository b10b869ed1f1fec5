#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class MenuCategoryReviewCard;
class MenuOnboardingProvider;

// The review of the extracted menu: a header with the counts, one card per category (the first three open)
// and the footer's "Confirmar y Crear Catálogo", enabled while the menu holds products and no value the
// catalogue cannot take. Edits go through the holder; the step redraws when it notifies and keeps each
// card's open state by position.
class MenuReviewStep : public QWidget {
    Q_OBJECT
public:
    MenuReviewStep(std::shared_ptr<MenuOnboardingProvider> provider, bool wide, std::function<void()> resubir,
                   std::function<void()> confirmar, QWidget* parent = nullptr);

    void setWide(bool wide);
    void reconstruir();

    QPushButton* botonConfirmar() const { return _confirmar; }
    std::vector<MenuCategoryReviewCard*> tarjetas() const { return _tarjetas; }

private:
    QWidget* _buildHeader();
    QWidget* _buildStickyFooter();
    QWidget* avisoVacio();
    void editarCategoria(int i);
    void editarProducto(int i, int j);

    std::shared_ptr<MenuOnboardingProvider> _provider;
    bool _wide;
    std::function<void()> _resubir;
    std::function<void()> _confirmar_;
    QVBoxLayout* _capa;
    QPushButton* _confirmar = nullptr;
    std::vector<MenuCategoryReviewCard*> _tarjetas;
    std::vector<bool> _abiertas;
};

} // namespace korvel::ui
