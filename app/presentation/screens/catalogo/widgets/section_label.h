#pragma once

#include <QWidget>

class QLabel;

namespace korvel::ui {

// A section caption in small bold grey letters, as given (callers pass capitals), with an optional text on
// its right ("3 precios").
class SectionLabel : public QWidget {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& texto, const QString& trailing = {}, QWidget* parent = nullptr);

    void setTrailing(const QString& trailing);
    QLabel* caption() const { return _caption; }
    QLabel* trailing() const { return _trailing; }

private:
    QLabel* _caption;
    QLabel* _trailing;
};

} // namespace korvel::ui
