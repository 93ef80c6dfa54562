/*
 * Moves the settings of one alias between a ConfigAlias and the window's fields, and keeps the
 * fields fitting the chosen engine. The constructor builds the widgets, then passes the stored
 * alias or the embedded default to mostrar(). config() reads the fields afresh at each call, so
 * the fields themselves hold the edited state. A change of engine goes through motorMudou(), which
 * ends in mostrarCaminho() to refresh the path shown.
 */
#include "JanelaConexao.h"

#include "settings/Alias.h"
#include "settings/GravacaoAlias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

JanelaConexao::JanelaConexao(const QString &alias, QWidget *pai) : QWidget(pai)
{
    // Must come first: the widget pointers are null until it has run.
    montar();
    // The alias as the file has it, even when the program refuses it (then the reason is
    // shown); else the embedded database's place, where a first try of the program goes.
    ConfigAlias inicial;
    // Set before the reading, so an alias that is absent or cannot be read still opens with its
    // name and a usable place.
    inicial.nome = alias;
    inicial.banco = caminhoBancoEmbutido();
    try {
        if (const auto noArquivo = aliasParaEditar(alias)) {
            inicial = noArquivo->config;
            m_senhaNoArquivo->setChecked(noArquivo->senhaNoArquivo);
            if (!noArquivo->problema.isEmpty())
                dizer(false, noArquivo->problema);
        }
    } catch (const std::exception &erro) {
        dizer(false, QString::fromUtf8(erro.what()));
    }
    // Outside the try block, so the fields are filled even after an error, whose message stays in
    // the label.
    mostrar(inicial);
    m_guia->setVisible(arquivoAliases().isEmpty() && !QFileInfo::exists(caminhoBancoEmbutido()));
}

ConfigAlias JanelaConexao::config() const
{
    ConfigAlias c;
    c.naJanelaDeConfiguracao = true;
    c.nome = m_alias->text().trimmed();
    // The engine comes from the item's data, not its text or position, so the list can be reworded
    // or reordered.
    c.motor = Motor(m_motor->currentData().toInt());
    c.banco = m_banco->text().trimmed();
    // With SQLite the server settings keep their defaults: a password typed before switching
    // engines does not go along.
    if (c.motor == Motor::SQLite)
        c.banco = caminhoDoBancoSQLite(c.banco, arquivoParaGravarAliases());
    else {
        c.host = m_host->text().trimmed();
        c.porta = m_porta->value();
        c.usuario = m_usuario->text().trimmed();
        // Not trimmed, unlike the other texts, since spaces may belong to a password.
        c.senha = m_senha->text();
        // "win1252 " becomes "WIN1252"; an empty field stays empty.
        c.conjuntoCaracteres = m_conjunto->currentText().trimmed().toUpper();
        c.tempoLimiteConexao = m_tempoConexao->value();
        c.tempoLimiteResposta = m_tempoResposta->value();
    }
    return c;
}

void JanelaConexao::mostrar(const ConfigAlias &c)
{
    m_alias->setText(c.nome);
    m_motor->setCurrentIndex(m_motor->findData(int(c.motor)));
    m_host->setText(c.host);
    m_porta->setValue(c.porta);
    m_banco->setText(c.banco);
    m_usuario->setText(c.usuario);
    m_senha->setText(c.senha);
    m_conjunto->setCurrentText(c.conjuntoCaracteres);
    m_tempoConexao->setValue(c.tempoLimiteConexao);
    m_tempoResposta->setValue(c.tempoLimiteResposta);
    // Called outright because the combo box signals only a change of index, and the loaded engine
    // may already be the selected one.
    motorMudou();
}

QString JanelaConexao::resultado() const
{
    return m_resultado->text();
}

// Server fields only for a server; the file chooser for a local file.
void JanelaConexao::motorMudou()
{
    const auto motor = Motor(m_motor->currentData().toInt());
    const bool servidor = motor != Motor::SQLite;
    for (QWidget *campo : std::initializer_list<QWidget *>{
             m_host, m_porta, m_usuario, m_senha, m_senhaNoArquivo, m_tempoConexao, m_tempoResposta})
        campo->setEnabled(servidor);
    m_conjunto->setEnabled(motor == Motor::Firebird);
    m_propor->setEnabled(motor == Motor::Firebird);
    // With a host filled in, a server's path belongs to another machine's view, which a local
    // chooser cannot browse.
    m_procurar->setEnabled(motor == Motor::SQLite || m_host->text().trimmed().isEmpty());
    mostrarCaminho();
}

// The SQLite file every button and the program use, a relative path made absolute as the
// program reads it.
void JanelaConexao::mostrarCaminho()
{
    const ConfigAlias c = config();
    // A typed "estoque.db" differs from its resolved path, so the label appears; a path that
    // config() returns unchanged hides it.
    const bool relativo = c.motor == Motor::SQLite && c.banco != m_banco->text().trimmed();
    m_caminho->setVisible(relativo);
    m_caminho->setText(relativo ? QStringLiteral("Arquivo usado: %1 (um caminho relativo fica ao "
                                                 "lado do arquivo de alias)")
                                      .arg(QDir::toNativeSeparators(c.banco))
                                : QString());
}

// The chooser names a new file too: the demo database is created where the user says.
void JanelaConexao::procurarArquivo()
{
    QFileDialog escolha(this, QStringLiteral("Banco de dados"), config().banco,
                        QStringLiteral("Bancos de dados (*.db *.sqlite *.fdb *.gdb);;Todos os "
                                       "arquivos (*)"));
    escolha.setFileMode(QFileDialog::AnyFile);
    escolha.setLabelText(QFileDialog::Accept, QStringLiteral("Escolher"));
    // Cancelling leaves the field alone; a choice fires textChanged, which refreshes the path
    // label.
    if (escolha.exec() == QDialog::Accepted && !escolha.selectedFiles().isEmpty())
        m_banco->setText(QDir::toNativeSeparators(escolha.selectedFiles().constFirst()));
}

void JanelaConexao::dizer(bool sucesso, const QString &texto)
{
    QPalette cores = m_resultado->palette();
    cores.setColor(QPalette::WindowText, sucesso ? QColor(Qt::darkGreen) : QColor(Qt::darkRed));
    m_resultado->setPalette(cores);
    m_resultado->setText(texto);
}

