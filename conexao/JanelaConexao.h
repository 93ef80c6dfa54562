// The setup program's window, titled "Configurar conexão": the settings of one alias (driver,
// host, port, database with a file chooser for a local file, user, password, character set,
// timeouts), and what to do with them:
//
// - "Testar conexão" opens the connection and checks the stock system's tables;
// - "Propor" reads the database's own default character set and proposes the connection's;
// - "Criar banco de demonstração" fills an empty database (an SQLite file it creates when
//   missing) with the stock schema and the demo data, to try the program on;
// - "Salvar" writes the alias to the file the program reads (settings/GravacaoAlias.h), the
//   password to the system keyring unless "Gravar a senha no arquivo" is ticked. When the
//   keyring fails, nothing is saved, and a button "Gravar a senha no arquivo" offers to save
//   again with the password in the file. Once saved, "Abrir a recuperação" starts the
//   recovery window and closes this one.
//
// It opens on the alias as the file writes it, even one the program refuses (with the reason),
// else on the embedded database's place; on a first launch (neither an alias file nor that
// database) a short guide above the fields says what to do first. A relative SQLite path lies beside the alias file for
// every button, as the program reads it; the window shows the absolute path.
//
// Each action's outcome, success or the error's whole message, is shown in the window itself
// (the label "resultado"), with the database the alias points at.
#pragma once

#include "sql/ConfigAlias.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class JanelaConexao : public QWidget {
    Q_OBJECT
public:
    explicit JanelaConexao(const QString &alias, QWidget *pai = nullptr);

    // The alias as the fields describe it.
    ConfigAlias config() const;
    // Fills the fields (the password too, masked).
    void mostrar(const ConfigAlias &config);
    QString resultado() const;

    // The actions of the buttons; each returns whether it succeeded.
    bool testarConexao();
    bool proporConjunto();
    bool criarDemonstracao();
    bool salvar();
    bool abrirRecuperacao();

private:
    void montar();
    void motorMudou();
    void mostrarCaminho();
    void procurarArquivo();
    void dizer(bool sucesso, const QString &texto);

    QLabel *m_guia = nullptr;
    QLineEdit *m_alias = nullptr;
    QComboBox *m_motor = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_porta = nullptr;
    QLineEdit *m_banco = nullptr;
    QPushButton *m_procurar = nullptr;
    QLabel *m_caminho = nullptr;
    QLineEdit *m_usuario = nullptr;
    QLineEdit *m_senha = nullptr;
    QCheckBox *m_senhaNoArquivo = nullptr;
    QPushButton *m_gravarNoArquivo = nullptr;
    QPushButton *m_abrirRecuperacao = nullptr;
    QComboBox *m_conjunto = nullptr;
    QPushButton *m_propor = nullptr;
    QSpinBox *m_tempoConexao = nullptr;
    QSpinBox *m_tempoResposta = nullptr;
    QLabel *m_arquivo = nullptr;
    QLabel *m_resultado = nullptr;
};
