#pragma once
// The program's main window until the boxed main menu replaces it.
#include <QWidget>

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
