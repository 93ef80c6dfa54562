// recmov_demo: fills the database of an alias with the stock system's schema and data.
//
//   recmov_demo [--alias NOME] [--legado]
//       creates the schema and the small demo data set, when the database holds no table yet;
//       a database that already has tables is left as it is. With --legado the schema is that
//       of an older stock database: codes in CHAR columns, NULL in the texts left unfilled.
//   recmov_demo [--alias NOME] --volume N --ledger M [--presente F] [--semente S]
//       creates the schema and a generated set of about N source rows and M ledger rows, of
//       which the share F of the needed ones is present; the database must be empty.
//
// Exit status 0 on success (a database left as it was included), 1 on any error.
#include "settings/Alias.h"
#include "sql/Erros.h"
#include "tools/estoque/Demo.h"
#include "tools/estoque/Esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <optional>

namespace {

QTextStream &saida()
{
    static QTextStream fluxo(stdout);
    return fluxo;
}

struct Opcoes {
    QString alias;
    Feitio feitio = Feitio::Atual;
    std::optional<Volume> volume;
};

double numeroDaOpcao(const QCommandLineParser &parser, const QString &nome, double minimo)
{
    bool ok = false;
    const double valor = parser.value(nome).toDouble(&ok);
    if (!ok || valor < minimo)
        throw std::invalid_argument(
            QStringLiteral("valor inválido para --%1: \"%2\"").arg(nome, parser.value(nome))
                .toStdString());
    return valor;
}

Opcoes lerOpcoes(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Cria o esquema do sistema de estoque e o preenche com dados de demonstração ou com um "
        "volume gerado para medições."));
    parser.addHelpOption();
    parser.addOptions({
        {"alias", "Alias do banco (padrão: Tercelo).", "nome", aliasPadrao},
        {"volume", "Gera cerca de N linhas de origem em vez da demonstração.", "N"},
        {"ledger", "Total de linhas de MVGERAL do volume gerado.", "M"},
        {"presente", "Fração das linhas de MVGERAL necessárias já presentes (0 a 1).", "F",
         "0.5"},
        {"semente", "Semente do volume gerado.", "S", "1"},
        {"legado", "Cria o esquema como o de um banco antigo: códigos em colunas CHAR mais "
                   "largas que seus valores, NULL nos textos não preenchidos."},
    });
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        throw std::invalid_argument("argumento inesperado: " +
                                    parser.positionalArguments().first().toStdString());
    Opcoes opcoes{parser.value("alias"),
                  parser.isSet("legado") ? Feitio::Legado : Feitio::Atual, std::nullopt};
    if (parser.isSet("volume") != parser.isSet("ledger"))
        throw std::invalid_argument("--volume e --ledger vão juntos");
    if (parser.isSet("volume") && parser.isSet("legado"))
        throw std::invalid_argument("--legado vale só para a demonstração, não para --volume");
    if (parser.isSet("volume")) {
        Volume volume;
        volume.linhasFonte = int(numeroDaOpcao(parser, "volume", 0));
        volume.linhasMvGeral = int(numeroDaOpcao(parser, "ledger", 0));
        volume.fracaoPresente = numeroDaOpcao(parser, "presente", 0);
        volume.semente = unsigned(numeroDaOpcao(parser, "semente", 0));
        if (volume.fracaoPresente > 1)
            throw std::invalid_argument("--presente deve estar entre 0 e 1");
        opcoes.volume = volume;
    }
    return opcoes;
}

int executar(const Opcoes &opcoes)
{
    const ConfigAlias config = resolverAlias(opcoes.alias);
    Conexao conexao(config);
    const QString onde = QStringLiteral("alias \"%1\" (%2, %3)")
                             .arg(config.nome, nomeDoMotor(config.motor), config.banco);
    if (!conexao.banco().tables().isEmpty()) {
        if (opcoes.volume)
            throw ErroBanco("o banco do " + onde +
                            " já tem tabelas; o volume exige um banco vazio");
        saida() << "O banco do " << onde << " já tem tabelas; nada foi alterado.\n";
        return 0;
    }
    QElapsedTimer relogio;
    relogio.start();
    criarEsquema(conexao, opcoes.feitio);
    if (opcoes.volume) {
        gerarVolume(conexao, *opcoes.volume);
        saida() << QStringLiteral("Esquema e volume gerado (%1 linhas de origem, %2 de MVGERAL, "
                                  "%3% das necessárias presentes) criados no %4 em %5 s.\n")
                       .arg(opcoes.volume->linhasFonte)
                       .arg(opcoes.volume->linhasMvGeral)
                       .arg(opcoes.volume->fracaoPresente * 100)
                       .arg(onde)
                       .arg(relogio.elapsed() / 1000.0, 0, 'f', 1);
    } else {
        preencherDemo(conexao, opcoes.feitio);
        saida() << (opcoes.feitio == Feitio::Legado ? "Esquema antigo" : "Esquema")
                << " e dados de demonstração criados no " << onde << ".\n";
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recmov_demo"));
    try {
        return executar(lerOpcoes(app));
    } catch (const std::exception &erro) {
        QTextStream(stderr) << "recmov_demo: " << QString::fromUtf8(erro.what()) << '\n';
        return 1;
    }
}
