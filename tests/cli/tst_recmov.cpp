// recmov as a cron job or a person runs it: the built program on an alias file of its own.
#include "plataforma/Plataforma.h"
#include "sql/Consulta.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/PerfilDeTeste.h"
#include "tools/estoque/Demo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <utility>

namespace {

struct Saida {
    int status = -1;
    QString padrao;
    QString erro;
};

QByteArray bytesDoArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

class TstRecmov : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;
    PerfilDeTeste m_perfil; // the journal, its setting and the locks of the programs run here
    std::unique_ptr<BancoTeste> m_demo; // read only: for checks, which write nothing
    QString m_dados = m_perfil.dados(); // the user's data folder the programs are given

    // The user's runtime folder the program is given, where it keeps its locks.
    QString pastaDeExecucao() const { return m_perfil.execucao(); }

    // An SQLite database with the demo data, made at its first use.
    QString bancoDemo()
    {
        if (!m_demo) {
            m_demo = std::make_unique<BancoTeste>(BancoTeste::Conteudo::Esquema, Motor::SQLite);
            Conexao conexao(m_demo->config());
            preencherDemo(conexao);
        }
        return m_demo->config().banco;
    }

    // The program with an alias file whose "Tercelo" is the SQLite file (none: no alias file).
    // Through another program when one is given (the program's path among its arguments).
    // `durante`, when given, runs once the program has started, while it runs.
    Saida rodar(const QStringList &argumentos, const QString &banco = {},
                const QString &atraves = QStringLiteral(RECMOV_PROGRAMA),
                const std::function<void(QProcess &)> &durante = {})
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        const QString aliases = m_pasta.filePath(QStringLiteral("aliases.ini"));
        QFile arquivo(aliases);
        arquivo.open(QIODevice::WriteOnly);
        if (!banco.isEmpty())
            arquivo.write(QStringLiteral("[Tercelo]\ndriver=sqlite\ndatabase=%1\n").arg(banco).toUtf8());
        arquivo.close();
        ambiente.insert(QStringLiteral("TERCELO_ALIASES"), aliases);
        m_perfil.preencher(ambiente);
        if (m_dados != m_perfil.dados())
            ambiente.insert(QStringLiteral("XDG_DATA_HOME"), m_dados);
        QProcess programa;
        programa.setProcessEnvironment(ambiente);
        programa.start(atraves, argumentos);
        if (durante) {
            programa.waitForStarted();
            durante(programa);
        }
        programa.waitForFinished(60000);
        // The messages are text, whose lines end in CR LF on Windows; the reports keep theirs.
        return {programa.exitStatus() == QProcess::NormalExit ? programa.exitCode() : -1,
                QString::fromUtf8(programa.readAllStandardOutput()),
                QString::fromUtf8(programa.readAllStandardError())
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))};
    }

    // The last line of the journal, or an empty object.
    QJsonObject ultimaDoDiario() const
    {
        const QByteArray linhas =
            bytesDoArquivo(m_dados + QStringLiteral("/recmovimentacao/diario.jsonl")).trimmed();
        return linhas.isEmpty() ? QJsonObject()
                                : QJsonDocument::fromJson(linhas.split('\n').last()).object();
    }

    // The demo data in a database whose ledger refuses the rows of movement type 05: a run or a
    // check fails in its fourth source, after three sources went well.
    static std::unique_ptr<BancoTeste> bancoQueRecusaOTipo05()
    {
        auto banco = std::make_unique<BancoTeste>(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        Conexao conexao(banco->config());
        preencherDemo(conexao);
        QSqlQuery(conexao.banco()).exec(QStringLiteral(
            "CREATE TRIGGER RECUSA BEFORE INSERT ON MVGERAL WHEN NEW.TIPOMOV = '05' "
            "BEGIN SELECT RAISE(ABORT, 'recusado pelo gatilho'); END"));
        return banco;
    }

    static int linhasDoLedger(const ConfigAlias &config)
    {
        Conexao conexao(config);
        Consulta contagem(conexao, {QStringLiteral("SELECT COUNT(*) AS TOTAL FROM MVGERAL")});
        contagem.abrir();
        return int(contagem.campoNumero(QStringLiteral("Total")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!PerfilDeTeste::disponivel())
            QSKIP("Este sistema não deixa apontar as pastas do usuário para as de um teste.");
    }

    void recusasDaLinhaDeComando_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem comando") << QStringList{}
                                     << "Informe um comando: verificar, recuperar ou historico.";
        QTest::newRow("comando desconhecido") << QStringList{"apagar"} << "Informe um comando";
        QTest::newRow("argumento a mais") << QStringList{"recuperar", "extra"}
                                          << "Argumento a mais depois de \"recuperar\": \"extra\"";
        QTest::newRow("opção desconhecida") << QStringList{"verificar", "--xyz"} << "'xyz'";
        QTest::newRow("nenhuma fonte") << QStringList{"verificar", "--fontes", ","}
                                       << "Você tem que selecionar alguma tabela para recuperar os dados!";
        QTest::newRow("fonte vazia entre duas") << QStringList{"verificar", "--fontes", "pedidos,,inicio"}
                                                << "--fontes tem um nome vazio: \"pedidos,,inicio\"";
        QTest::newRow("fonte desconhecida") << QStringList{"recuperar", "--fontes", "pedidos,vendas"}
                                            << "Fonte desconhecida: \"vendas\"";
        QTest::newRow("data inválida") << QStringList{"verificar", "--de", "31/02/2023"} << "Data Inválida.";
        QTest::newRow("data noutra forma: o valor e a forma")
            << QStringList{"recuperar", "--ate", "2023-03-01"}
            << "Data Inválida. --ate \"2023-03-01\" não é uma data na forma dd/mm/aaaa";
        QTest::newRow("período invertido")
            << QStringList{"recuperar", "--de", "02/03/2023", "--ate", "01/03/2023"}
            << "A data final não pode ser anterior à data inicial.";
        QTest::newRow("formato desconhecido") << QStringList{"verificar", "--formato", "xml"}
                                              << "Formato desconhecido: \"xml\"";
        QTest::newRow("tipo de pedido mais largo que o da janela")
            << QStringList{"verificar", "--tipo-pedido", "ZZZZZZZZZZZZ"}
            << "--tipo-pedido aceita no máximo 2 caractere(s), como na janela: \"ZZZZZZZZZZZZ\".";
        QTest::newRow("tipo de movimento mais largo que o da janela")
            << QStringList{"recuperar", "--tipo-mventsai", "es"}
            << "--tipo-mventsai aceita no máximo 1 caractere(s)";
    }

    // Refused before any database is opened: status 2, the reason on standard error only.
    void recusasDaLinhaDeComando()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        const Saida saida = rodar(argumentos);
        QCOMPARE(saida.status, 2);
        QVERIFY2(saida.erro.contains(mensagem), qPrintable(saida.erro));
        QVERIFY(saida.padrao.isEmpty());
    }

    void ajudaEVersao()
    {
        const Saida ajuda = rodar({QStringLiteral("--help")});
        QCOMPARE(ajuda.status, 0);
        for (const char *texto : {"verificar, recuperar ou historico", "--baixa-em-outro",
                                  "--tipo-mventsai", "--formato", "--saida", "--integridade",
                                  "--ultimas", "Código de saída"})
            QVERIFY2(ajuda.padrao.contains(QString::fromUtf8(texto)), texto);
        const Saida versao = rodar({QStringLiteral("--version")});
        QCOMPARE(versao.status, 0);
        QCOMPARE(versao.padrao.trimmed(), QStringLiteral("recmov " RECMOV_VERSAO));
    }

    // The check lists what is missing and writes nothing; the run then inserts exactly that
    // many rows; a second check finds nothing missing.
    void verificarDepoisRecuperarNaDemonstracao()
    {
        BancoTeste banco(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        {
            Conexao conexao(banco.config());
            preencherDemo(conexao);
        }
        const QString arquivo = banco.config().banco;
        const QByteArray antes = bytesDoArquivo(arquivo);
        const int linhasAntes = linhasDoLedger(banco.config());

        const Saida json = rodar({"verificar", "--formato", "json"}, arquivo);
        QCOMPARE(json.status, 1);
        QVERIFY2(json.erro.isEmpty(), qPrintable(json.erro));
        const QJsonObject raiz = QJsonDocument::fromJson(json.padrao.toUtf8()).object();
        const QJsonArray acoes = raiz.value("acoes").toArray();
        const int faltando = raiz.value("totais").toObject().value("inseridas").toInt();
        QVERIFY(faltando > 0);
        QCOMPARE(acoes.size(), faltando);
        QCOMPARE(raiz.value("fontes").toArray().size(), 5);
        QVERIFY(!acoes.first().toObject().value("origem").toString().isEmpty());
        QVERIFY(bytesDoArquivo(arquivo) == antes);

        const QString csv = m_pasta.filePath(QStringLiteral("faltando.csv"));
        const Saida emArquivo = rodar({"verificar", "--formato", "csv", "--saida", csv}, arquivo);
        QCOMPARE(emArquivo.status, 1);
        QVERIFY(emArquivo.padrao.isEmpty());
        const QList<QByteArray> linhas = bytesDoArquivo(csv).trimmed().split('\n');
        QCOMPARE(linhas.size(), 1 + faltando);
        QVERIFY(linhas[0].startsWith("Ação,Fonte,CodEmpresa,"));

        const Saida fevereiro = rodar({"verificar", "--fontes", "pedidos", "--de", "01/02/2023",
                                       "--ate", "28/02/2023", "--formato", "json"}, arquivo);
        QCOMPARE(fevereiro.status, 1);
        const QJsonArray doMes =
            QJsonDocument::fromJson(fevereiro.padrao.toUtf8()).object().value("acoes").toArray();
        QVERIFY(!doMes.isEmpty() && doMes.size() < faltando);
        for (const QJsonValue &acao : doMes) {
            QCOMPARE(acao.toObject().value("fonte").toString(), QStringLiteral("pedidos"));
            QVERIFY(acao.toObject().value("dtMovimento").toString().startsWith("2023-02-"));
        }

        const Saida recuperar = rodar({"recuperar"}, arquivo);
        QCOMPARE(recuperar.status, 0);
        QVERIFY2(recuperar.padrao.contains(QStringLiteral("Inseridas: %1 ·").arg(faltando)),
                 qPrintable(recuperar.padrao));
        QVERIFY(recuperar.erro.isEmpty());
        QCOMPARE(linhasDoLedger(banco.config()), linhasAntes + faltando);

        const Saida denovo = rodar({"verificar"}, arquivo);
        QCOMPARE(denovo.status, 0);
        QVERIFY(denovo.padrao.startsWith(QStringLiteral("Nenhuma linha falta no MvGeral.")));
    }

    // On a terminal (a pseudo-terminal that script(1) opens) the progress of each source is
    // shown; through a pipe nothing is (the other slots read standard error empty).
    void progressoNumTerminal()
    {
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("script (util-linux) não está instalado.");
        BancoTeste banco(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        {
            Conexao conexao(banco.config());
            preencherDemo(conexao);
        }
        const QString relatorio = m_pasta.filePath(QStringLiteral("relatorio.txt"));
        const Saida saida = rodar({QStringLiteral("-qec"),
                                   QStringLiteral("'%1' recuperar --saida '%2'")
                                       .arg(QStringLiteral(RECMOV_PROGRAMA), relatorio),
                                   QStringLiteral("/dev/null")},
                                  banco.config().banco, script);
        QCOMPARE(saida.status, 0);
        for (const char *linha : {"Pedidos: 32/32 (100%)", "Início de Estoque: ",
                                  "Notas Fiscais de Entrada: ", "Movimentos de Entrada e Saída: ",
                                  "Inventários: 8/8 (100%)"})
            QVERIFY2(saida.padrao.contains(QString::fromUtf8(linha)), qPrintable(saida.padrao));
        QVERIFY(!saida.padrao.contains(QStringLiteral("Recuperando MvGeral")));
        QVERIFY(bytesDoArquivo(relatorio).contains("Inseridas: "));
    }

    // Typed letters are taken as the window takes them, as capitals: the same rows, the same
    // figures as the capital letter.
    void filtroEmMinusculas_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::newRow("e") << "e";
        QTest::newRow("s") << "s";
    }

    void filtroEmMinusculas()
    {
        QFETCH(QString, digitado);
        const QString banco = bancoDemo();
        const auto fontes = [&](const QString &tipo) {
            const Saida saida = rodar({"verificar", "--fontes", "mventsai", "--tipo-mventsai", tipo,
                                       "--formato", "json"}, banco);
            return std::pair(saida.status, QJsonDocument::fromJson(saida.padrao.toUtf8())
                                               .object().value("fontes").toArray());
        };
        const auto [status, figuras] = fontes(digitado);
        QVERIFY(figuras.first().toObject().value("lidas").toInt() > 0);
        QCOMPARE(status, fontes(digitado.toUpper()).first);
        QCOMPARE(figuras, fontes(digitado.toUpper()).second);
    }

    // A filter that selects no row of its source in the period: the report and standard error
    // say so and the status is 4, even where the other sources have rows missing.
    void filtroSemLinhas_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("pedido 1 por 01") << QStringList{"verificar", "--tipo-pedido", "1"}
                                         << "nenhum pedido do tipo 1 no período";
        QTest::newRow("pedido de tipo inexistente, em json")
            << QStringList{"verificar", "--fontes", "pedidos", "--tipo-pedido", "zz", "--formato", "json"}
            << "nenhum pedido do tipo ZZ no período";
        QTest::newRow("movimento X") << QStringList{"verificar", "--tipo-mventsai", "X"}
                                     << "nenhum movimento de entrada e saída do tipo X no período";
        QTest::newRow("pedidos de outro período")
            << QStringList{"verificar", "--tipo-pedido", "51", "--de", "01/01/2020", "--ate", "31/12/2020"}
            << "nenhum pedido do tipo 51 no período";
    }

    void filtroSemLinhas()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, aviso);
        const Saida saida = rodar(argumentos, bancoDemo());
        QCOMPARE(saida.status, 4);
        QVERIFY2(saida.erro.contains(QStringLiteral("recmov: ") + aviso), qPrintable(saida.erro));
        QVERIFY2(saida.padrao.contains(aviso), qPrintable(saida.padrao));
    }

    // With --formato json an error is also one object on standard output, with the status the
    // program ends with.
    void errosEmJson_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("opção desconhecida") << QStringList{"verificar", "--formato", "json", "--xyz"}
                                            << 2 << "'xyz'";
        QTest::newRow("fonte desconhecida")
            << QStringList{"verificar", "--fontes", "vendas", "--formato=json"} << 2
            << "Fonte desconhecida: \"vendas\"";
        QTest::newRow("alias inexistente") << QStringList{"verificar", "--alias", "Outro", "--formato", "json"}
                                           << 3 << "Não foi possível abrir o alias \"Outro\"";
        QTest::newRow("relatório sem pasta")
            << QStringList{"verificar", "--formato", "json", "--saida", "/nao/existe/r.json"} << 3
            << "Não foi possível gravar o relatório em \"/nao/existe/r.json\"";
    }

    void errosEmJson()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        const Saida saida = rodar(argumentos, bancoDemo());
        QCOMPARE(saida.status, status);
        QJsonParseError falha{};
        const QJsonObject erro = QJsonDocument::fromJson(saida.padrao.toUtf8(), &falha).object();
        QVERIFY2(falha.error == QJsonParseError::NoError, qPrintable(saida.padrao));
        QCOMPARE(erro.keys(), QStringList({"erro", "status"}));
        QVERIFY2(erro.value("erro").toString().contains(mensagem), qPrintable(saida.padrao));
        QCOMPARE(erro.value("status").toInt(), status);
        QVERIFY2(saida.erro.contains(mensagem), qPrintable(saida.erro));
    }

    // While a check or run holds the alias (here: this test holds its lock), another one on the
    // same alias, whatever its letter case, is refused with status 5 and touches nothing; another
    // alias goes on.
    void segundaExecucaoRecusada_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<int>("status");
        QTest::newRow("o mesmo alias") << "Tercelo" << 5;
        QTest::newRow("o mesmo em outra caixa") << "TERCELO" << 5;
        QTest::newRow("outro alias") << "Outro" << 3;
    }

    void segundaExecucaoRecusada()
    {
        QFETCH(QString, alias);
        QFETCH(int, status);
        const QString banco = bancoDemo();
        QVERIFY(QDir().mkpath(pastaDeExecucao() + QStringLiteral("/recmovimentacao")));
        QLockFile emAndamento(pastaDeExecucao() + QStringLiteral("/recmovimentacao/tercelo.lock"));
        QVERIFY(emAndamento.tryLock(0));
        const QByteArray antes = bytesDoArquivo(banco);
        const Saida saida = rodar({"recuperar", "--alias", alias}, banco);
        QCOMPARE(saida.status, status);
        QCOMPARE(saida.erro.contains(QStringLiteral("já está em andamento (processo %1)")
                                         .arg(QCoreApplication::applicationPid())),
                 status == 5);
        QVERIFY(bytesDoArquivo(banco) == antes);
        emAndamento.unlock();
        QCOMPARE(rodar({"verificar", "--alias", alias}, banco).status == 5, false);
    }

    void bancoRecusado_data()
    {
        QTest::addColumn<bool>("comTabelas");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("alias inexistente") << true << "Outro" << "Não foi possível abrir o alias \"Outro\"";
        QTest::newRow("banco sem as tabelas") << false << "Tercelo" << "não é o do sistema";
    }

    // An alias that does not open, or a database of something else: status 3, nothing written.
    void bancoRecusado()
    {
        QFETCH(bool, comTabelas);
        QFETCH(QString, alias);
        QFETCH(QString, mensagem);
        BancoTeste banco(comTabelas ? BancoTeste::Conteudo::Esquema : BancoTeste::Conteudo::Vazio,
                         Motor::SQLite);
        QFile(banco.config().banco).open(QIODevice::Append);
        const QByteArray antes = bytesDoArquivo(banco.config().banco);
        const Saida saida = rodar({"recuperar", "--alias", alias}, banco.config().banco);
        QCOMPARE(saida.status, 3);
        QVERIFY2(saida.erro.contains(mensagem), qPrintable(saida.erro));
        QVERIFY(bytesDoArquivo(banco.config().banco) == antes);
    }

    void bancoDanificado_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("truncado pela metade") << "truncar" << QStringList{"recuperar"};
        QTest::newRow("16 KB de páginas aleatórias no meio")
            << "paginas" << QStringList{"verificar", "--integridade"};
        QTest::newRow("cabeçalho estragado") << "cabecalho" << QStringList{"verificar"};
        // A page the run's statements never read: found before the run writes anything.
        QTest::newRow("uma página de 4 KiB ao acaso") << "pagina" << QStringList{"recuperar"};
    }

    // A damaged SQLite file is named as damaged, never as a database without the stock tables:
    // status 3, nothing written into it. Its ledger is large, so that the middle of the file is
    // the ledger's pages.
    void bancoDanificado()
    {
        QFETCH(QString, dano);
        QFETCH(QStringList, argumentos);
        BancoTeste banco(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        {
            Conexao conexao(banco.config());
            preencherDemo(conexao);
            conexao.executarDireto(QStringLiteral(
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 20000) "
                "INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                "CODGRADE, DT_MOVIMENTO, TIPOMOV, QUANTIDADE) SELECT '01', 'C', '0000000001', "
                "PRINTF('Z%06d', I), '000001', '0000', '2023-02-01', '05', I FROM N"));
        }
        QFile arquivo(banco.config().banco);
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        const qint64 tamanho = arquivo.size();
        if (dano == u"truncar") {
            QVERIFY(arquivo.resize(tamanho / 2 / 4096 * 4096));
        } else {
            QByteArray aleatorios(dano == u"cabecalho" ? 100 : dano == u"pagina" ? 4096 : 16384,
                                  Qt::Uninitialized);
            QRandomGenerator gerador(22);
            for (char &byte : aleatorios)
                byte = char(gerador.bounded(256));
            const qint64 pagina = dano == u"pagina" ? gerador.bounded(1, int(tamanho / 4096))
                                  : dano == u"paginas" ? tamanho / 2 / 4096 : 0;
            QVERIFY(arquivo.seek(pagina * 4096));
            QCOMPARE(arquivo.write(aleatorios), aleatorios.size());
        }
        arquivo.close();

        const QByteArray danificado = bytesDoArquivo(banco.config().banco);
        const Saida saida = rodar(argumentos, banco.config().banco);
        QVERIFY(bytesDoArquivo(banco.config().banco) == danificado);
        QCOMPARE(saida.status, 3);
        QVERIFY2(saida.erro.contains(QStringLiteral("O banco do alias \"Tercelo\" (%1) está danificado")
                                         .arg(banco.config().banco)),
                 qPrintable(saida.erro));
        QVERIFY2(!saida.erro.contains(QStringLiteral("não é o do sistema")), qPrintable(saida.erro));
    }

    // A run that fails in its fourth source: standard error says which sources stay committed,
    // with their figures, and which one was undone; the journal says the same.
    void erroDizOQueFicou()
    {
        const auto banco = bancoQueRecusaOTipo05();
        const int antes = linhasDoLedger(banco->config());
        const Saida saida = rodar({"recuperar"}, banco->config().banco);
        QCOMPARE(saida.status, 3);
        for (const char *trecho : {"recusado pelo gatilho", "Ficaram gravadas no MvGeral as fontes "
                                   "concluídas:\n- Pedidos: Inseridas: ", "\n- Início de Estoque: ",
                                   "\n- Notas Fiscais de Entrada: ",
                                   "\nDesfeita: Movimentos de Entrada e Saída"})
            QVERIFY2(saida.erro.contains(QString::fromUtf8(trecho)), qPrintable(saida.erro));
        QVERIFY(linhasDoLedger(banco->config()) > antes);
        const QJsonObject linha = QJsonDocument::fromJson(
            bytesDoArquivo(m_perfil.dados() + QStringLiteral("/recmovimentacao/diario.jsonl"))
                .trimmed().split('\n').last()).object();
        QCOMPARE(linha.value("resultado").toString(), QStringLiteral("erro"));
        QCOMPARE(linha.value("desfeita").toString(), QStringLiteral("Movimentos de Entrada e Saída"));
        QCOMPARE(linha.value("fontes").toArray().size(), 3);
    }

    // The table's columns have fixed widths, whatever the rows: the source's is as wide as its
    // longest name when one source is checked too, and a document longer than its column moves
    // what follows on its own line only, until the blanks of the next columns take it in.
    void tabelaDeLargurasFixas()
    {
        BancoTeste banco(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        {
            Conexao conexao(banco.config());
            preencherDemo(conexao);
            conexao.executarDireto(QStringLiteral(
                "UPDATE MVENTSAI SET DOCUMENTO = 'AJ0005-COMPLEMENTO' WHERE DOCUMENTO = 'AJ0005'"));
        }
        const Saida saida = rodar({"verificar"}, banco.config().banco);
        QCOMPARE(saida.status, 1);
        const QStringList linhas =
            saida.padrao.left(saida.padrao.indexOf(QStringLiteral("\n\n"))).split(QLatin1Char('\n'));
        const QString &cabecalho = linhas[0];
        const QRegularExpression data(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
        const QRegularExpression origem(QStringLiteral("(PEDIDOI|INCIEST|NFENTRI|MVENTSAI|INVENTA) "));
        int longas = 0;
        for (const QString &linha : linhas.mid(1)) {
            QCOMPARE(linha.indexOf(origem), cabecalho.indexOf(QStringLiteral("Origem")));
            const bool longa = linha.contains(QStringLiteral(" AJ0005-COMPLEMENTO "));
            longas += longa;
            QCOMPARE(linha.indexOf(data) == cabecalho.indexOf(QStringLiteral("Dt_Movimento")), !longa);
        }
        QCOMPARE(longas, 1);
        const Saida inicio = rodar({"verificar", "--fontes", "inicio"}, banco.config().banco);
        QCOMPARE(inicio.padrao.section(QLatin1Char('\n'), 0, 0), cabecalho);
    }

    // A check writes each change as it finds it: when it fails in its fourth source, the
    // changes of the first three are on standard output already, after the heading.
    void verificacaoComErroJaListou()
    {
        const auto banco = bancoQueRecusaOTipo05();
        const Saida saida = rodar({"verificar", "--formato", "csv"}, banco->config().banco);
        QCOMPARE(saida.status, 3);
        QVERIFY2(saida.erro.contains(QStringLiteral("recusado pelo gatilho")), qPrintable(saida.erro));
        const QStringList linhas = saida.padrao.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QVERIFY2(linhas.size() > 1, qPrintable(saida.padrao));
        QVERIFY(linhas[0].startsWith(QStringLiteral("Ação,Fonte,CodEmpresa,")));
        for (const char *fonte : {",Pedidos,", ",Início de Estoque,", ",Notas Fiscais de Entrada,"})
            QVERIFY2(saida.padrao.contains(QString::fromUtf8(fonte)), fonte);
    }

    // In JSON on standard output the report stays one object: the changes listed before the
    // error, then the error and the status.
    void verificacaoComErroEmJson()
    {
        const auto banco = bancoQueRecusaOTipo05();
        const Saida saida = rodar({"verificar", "--formato", "json"}, banco->config().banco);
        QCOMPARE(saida.status, 3);
        QJsonParseError falha{};
        const QJsonObject raiz = QJsonDocument::fromJson(saida.padrao.toUtf8(), &falha).object();
        QVERIFY2(falha.error == QJsonParseError::NoError, qPrintable(saida.padrao));
        QCOMPARE(raiz.keys(), QStringList({"acoes", "erro", "status"}));
        QVERIFY(!raiz.value("acoes").toArray().isEmpty());
        QCOMPARE(raiz.value("acoes").toArray().first().toObject().value("fonte").toString(),
                 QStringLiteral("pedidos"));
        QVERIFY(raiz.value("erro").toString().contains(QStringLiteral("recusado pelo gatilho")));
        QCOMPARE(raiz.value("status").toInt(), 3);
    }

    // A check that fails leaves the file of --saida as it was, and nothing beside it; in JSON
    // the error is its own object on standard output.
    void saidaIntactaNumErro_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::newRow("tabela") << "tabela";
        QTest::newRow("csv") << "csv";
        QTest::newRow("json") << "json";
    }

    void saidaIntactaNumErro()
    {
        QFETCH(QString, formato);
        const auto banco = bancoQueRecusaOTipo05();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("relatorio"));
        QFile anterior(arquivo);
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.write("o relatório de ontem\n");
        anterior.close();
        const Saida saida = rodar({"verificar", "--formato", formato, "--saida", arquivo},
                                  banco->config().banco);
        QCOMPARE(saida.status, 3);
        QCOMPARE(bytesDoArquivo(arquivo), QByteArray("o relatório de ontem\n"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"relatorio"}));
        if (formato == u"json")
            QCOMPARE(QJsonDocument::fromJson(saida.padrao.toUtf8()).object().keys(),
                     QStringList({"erro", "status"}));
        else
            QVERIFY2(saida.padrao.isEmpty(), qPrintable(saida.padrao));
    }

    // On a terminal the changes go to the screen while the progress is shown there too: each
    // change is a line of its own as the screen shows it (a carriage return writes over the
    // line's start), the progress line moving below it.
    void acoesNumTerminal()
    {
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("script (util-linux) não está instalado.");
        const QString banco = bancoDemo();
        const QString arquivo = m_pasta.filePath(QStringLiteral("verificacao.txt"));
        QCOMPARE(rodar({"verificar", "--saida", arquivo}, banco).status, 1);
        const Saida tela = rodar({QStringLiteral("-qec"),
                                  QStringLiteral("'%1' verificar").arg(QStringLiteral(RECMOV_PROGRAMA)),
                                  QStringLiteral("/dev/null")},
                                 banco, script);
        QCOMPARE(tela.status, 1);
        QVERIFY2(tela.padrao.contains(QStringLiteral("Pedidos: 32/32 (100%)")), qPrintable(tela.padrao));
        QStringList mostradas;
        for (const QString &linha : tela.padrao.split(QLatin1Char('\n'))) {
            QString mostrada;
            qsizetype coluna = 0;
            for (const QChar c : linha) {
                if (c == u'\r')
                    coluna = 0;
                else if (coluna < mostrada.size())
                    mostrada[coluna++] = c;
                else
                    mostrada += c, ++coluna;
            }
            while (mostrada.endsWith(QLatin1Char(' ')))
                mostrada.chop(1);
            mostradas << mostrada;
        }
        const QString relatorio = QString::fromUtf8(bytesDoArquivo(arquivo));
        const QStringList acoes = relatorio.left(relatorio.indexOf(QStringLiteral("\n\n"))).split(QLatin1Char('\n'));
        QVERIFY(acoes.size() > 10);
        for (const QString &acao : acoes)
            QVERIFY2(mostradas.contains(acao), qPrintable(acao + QStringLiteral("\n\n") + tela.padrao));
    }

    // Each check and run appends one JSON line to the journal; historico prints the last ones
    // as a table; the setting [diario] ativo=false turns it off.
    void diarioDeExecucoes()
    {
        BancoTeste banco(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        {
            Conexao conexao(banco.config());
            preencherDemo(conexao);
        }
        const QString diario = m_perfil.dados() + QStringLiteral("/recmovimentacao/diario.jsonl");
        QFile::remove(diario);
        QCOMPARE(rodar({"verificar", "--fontes", "pedidos,inicio", "--de", "01/01/2023"},
                       banco.config().banco).status, 1);
        QCOMPARE(rodar({"recuperar", "--fontes", "inicio"}, banco.config().banco).status, 0);
        QCOMPARE(rodar({"recuperar", "--alias", "Outro"}, banco.config().banco).status, 3);

        const QList<QByteArray> linhas = bytesDoArquivo(diario).trimmed().split('\n');
        QCOMPARE(linhas.size(), 2); // an alias that did not open ran nothing
        const QJsonObject verificar = QJsonDocument::fromJson(linhas[0]).object();
        QCOMPARE(verificar.value("comando").toString(), QStringLiteral("verificar"));
        QCOMPARE(verificar.value("programa").toString(), QStringLiteral("recmov"));
        QCOMPARE(verificar.value("alias").toString(), QStringLiteral("Tercelo"));
        QVERIFY(verificar.value("banco").toString().contains(banco.config().banco));
        QVERIFY(!verificar.value("usuario").toString().isEmpty());
        QVERIFY(QDateTime::fromString(verificar.value("quando").toString(), Qt::ISODateWithMs).isValid());
        const QJsonObject entradas = verificar.value("entradas").toObject();
        QCOMPARE(entradas.value("de").toString(), QStringLiteral("01/01/2023"));
        QCOMPARE(entradas.value("ate").toString(), QStringLiteral("31/12/2999"));
        QCOMPARE(entradas.value("fontes").toArray().size(), 2);
        QCOMPARE(verificar.value("fontes").toArray().size(), 2);
        QCOMPARE(verificar.value("resultado").toString(), QStringLiteral("concluída"));
        QVERIFY(verificar.value("segundos").isDouble());
        const QJsonObject recuperar = QJsonDocument::fromJson(linhas[1]).object();
        QCOMPARE(recuperar.value("comando").toString(), QStringLiteral("recuperar"));
        QVERIFY(recuperar.value("fontes").toArray()[0].toObject().value("inseridas").toInt() > 0);
        QVERIFY(Plataforma::legivelSoPeloDono(diario));

        const Saida historico = rodar({"historico"}, banco.config().banco);
        QCOMPARE(historico.status, 0);
        const QStringList tabela = historico.padrao.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(tabela.size(), 3);
        QVERIFY2(tabela[0].startsWith(QStringLiteral("Quando")), qPrintable(historico.padrao));
        QVERIFY2(tabela[1].contains(QStringLiteral("verificar")), qPrintable(historico.padrao));
        QVERIFY2(tabela[2].contains(QStringLiteral("recuperar")), qPrintable(historico.padrao));
        QCOMPARE(rodar({"historico", "--ultimas", "1"}, banco.config().banco)
                     .padrao.trimmed().split(QLatin1Char('\n')).size(), 2);

        QDir().mkpath(m_perfil.configuracao() + QStringLiteral("/recmovimentacao"));
        QFile ajuste(m_perfil.configuracao() + QStringLiteral("/recmovimentacao/recmovimentacao.ini"));
        QVERIFY(ajuste.open(QIODevice::WriteOnly));
        ajuste.write("[diario]\nativo=false\n");
        ajuste.close();
        QCOMPARE(rodar({"verificar"}, banco.config().banco).status, 1);
        ajuste.remove();
        QCOMPARE(bytesDoArquivo(diario).trimmed().split('\n').size(), 2);
    }

#ifdef Q_OS_UNIX // the data folder given through XDG_DATA_HOME
    // A journal that cannot be written (its folder cannot be made: the data folder is a file
    // here, as a read-only mount would refuse it too; or its file is a folder) leaves the run
    // as it ended and says so on standard error, naming the file.
    void diarioQueNaoSeGrava_data()
    {
        QTest::addColumn<QString>("arquivo"); // made where the data folder would be
        QTest::addColumn<QString>("pasta");   // made where the journal file would be
        QTest::newRow("pasta que não se cria") << "dados-arquivo" << "";
        QTest::newRow("diário que é uma pasta") << "" << "dados-pasta/recmovimentacao/diario.jsonl";
    }

    void diarioQueNaoSeGrava()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, pasta);
        const QString dados = m_pasta.filePath(arquivo.isEmpty() ? QStringLiteral("dados-pasta") : arquivo);
        if (!arquivo.isEmpty()) {
            QFile ocupa(dados);
            QVERIFY(ocupa.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(m_pasta.filePath(pasta)));
        }
        const QString antes = std::exchange(m_dados, dados);
        const Saida saida = rodar({"verificar", "--fontes", "inicio"}, bancoDemo());
        m_dados = antes;
        QCOMPARE(saida.status, 1);
        QVERIFY2(saida.erro.contains(QStringLiteral("recmov: O diário de execuções \"%1/recmovimentacao/"
                                                    "diario.jsonl\" não pôde ser gravado (")
                                         .arg(dados)),
                 qPrintable(saida.erro));
        QVERIFY2(saida.erro.contains(QStringLiteral("[diario] ativo=false")), qPrintable(saida.erro));
    }

    // kill (SIGTERM) during a run cancels it as Ctrl+C does: the source under way rolls back and
    // the journal says "cancelada". Here the run waits for a write this test holds open on the
    // file when the signal comes.
    void sigtermCancelaEAnota()
    {
        BancoTeste banco(BancoTeste::Conteudo::Esquema, Motor::SQLite);
        Conexao outro(banco.config(), QStringLiteral("outro"));
        preencherDemo(outro);
        const int antes = linhasDoLedger(banco.config());
        outro.iniciar();
        outro.executarDireto(QStringLiteral("CREATE TABLE OCUPA (X INTEGER)"));
        const Saida saida = rodar({"recuperar", "--fontes", "inicio"}, banco.config().banco,
                                  QStringLiteral(RECMOV_PROGRAMA), [](QProcess &programa) {
                                      QTest::qWait(3000);
                                      ::kill(pid_t(programa.processId()), SIGTERM);
                                  });
        outro.rollback();
        QCOMPARE(saida.status, 3);
        QVERIFY2(saida.erro.contains(QStringLiteral("Recuperação cancelada.")), qPrintable(saida.erro));
        const QJsonObject linha = ultimaDoDiario();
        QCOMPARE(linha.value("resultado").toString(), QStringLiteral("cancelada"));
        QCOMPARE(linha.value("desfeita").toString(), QStringLiteral("Início de Estoque"));
        QCOMPARE(linhasDoLedger(banco.config()), antes);
    }
#endif
};

QTEST_GUILESS_MAIN(TstRecmov)
#include "tst_recmov.moc"
