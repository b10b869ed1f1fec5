#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

class QEvent;
class QResizeEvent;
class QWidget;

namespace korvel::ui {

// One line that shows what fits of its text at the width its row gives it, ending in "…" with the whole text as
// its tooltip when cut. It asks for its whole text's width but takes less, so a long line never pushes its row
// past the list or sheet it sits in.
class EtiquetaElidida : public QLabel {
public:
    explicit EtiquetaElidida(const QString& texto = {}, QWidget* parent = nullptr);

    const QString& textoCompleto() const { return _completo; }
    void setTextoCompleto(const QString& texto);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recortar();

    QString _completo;
};

} // namespace korvel::ui
