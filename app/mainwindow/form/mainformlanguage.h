#pragma once
// The interface language of the main form: installs the program's and Qt's translations for a
// language code and sets the form's texts again.

#include <QString>

#include <memory>

class QTranslator;
class QWidget;
class Ui_CMainWidget;

class CMainFormLanguage {
public:
    // The program's version as the settings tab shows it.
    static constexpr const char* kVersion = "v2.3.90";
    // The language the form's own texts are written in: nothing is installed for it.
    static constexpr const char* kSourceLanguage = "en";

    CMainFormLanguage(QWidget* mainWidget, Ui_CMainWidget* ui);
    ~CMainFormLanguage();
    CMainFormLanguage(const CMainFormLanguage&) = delete;
    CMainFormLanguage& operator=(const CMainFormLanguage&) = delete;

    // "<folder>/<program>_<code>.qm": the program's name cut before "_v2", the code in lower case.
    static QString applicationTranslationPath(const QString& folder, const QString& programName, const QString& code);
    // "<folder>/qt_<code>.qm", the code in lower case.
    static QString qtTranslationPath(const QString& folder, const QString& code);

    // Removes the installed translators, then installs those of the two files that exist and load
    // (never for the source language); a loaded program translation sets every form text again.
    void apply(const QString& code, const QString& applicationPath, const QString& qtPath);

    bool hasApplicationTranslation() const { return m_appTranslator != nullptr; }
    bool hasQtTranslation() const { return m_qtTranslator != nullptr; }

private:
    void removeTranslators();
    static std::unique_ptr<QTranslator> loadTranslator(const QString& code, const QString& path);

    QWidget* m_mainWidget;
    Ui_CMainWidget* m_ui;
    std::unique_ptr<QTranslator> m_appTranslator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};
