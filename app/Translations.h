#pragma once
// The platform's own dialogs (file, font, colour, printer, message box buttons) in Japanese.
class QCoreApplication;
class QTranslator;

// Loads Qt's Japanese translation from the system's translation folder and installs it; the
// translator belongs to the application. nullptr when it is not installed on the machine.
QTranslator* InstallQtTranslation(QCoreApplication& app);
