// The command line of recmov: which sub-command, on which alias, over which sources and period,
// with which filters, and how the report is written. Parsed by QCommandLineParser.
//
//   recmov historico [--ultimas N]     (the last runs of the journal, rebuild/Diario.h)
//   recmov verificar|recuperar [--alias NOME] [--fontes LISTA] [--de DATA] [--ate DATA]
//          [--tipo-pedido TIPO] [--tipo-mventsai TIPO] [--baixa-em-outro]
//          [--formato tabela|csv|json] [--saida ARQUIVO] [--integridade]
//
// --integridade runs the engine's own integrity check of the tables first (stock/Integridade.h)
// and stops on damage.
// The sources are named pedidos, inicio, nfentrada, mventsai and inventario (all five when the
// option is absent); an empty end of the period stands for 01/01/1901 or 31/12/2999, as in the
// window, and the dates follow the program's date rule. The type filters are read as the
// window reads its edits (Filtros.h).
#pragma once

#include "rebuild/EntradasExecucao.h"
#include "rebuild/Resumo.h"

#include <QStringList>
#include <optional>

enum class Comando { Verificar, Recuperar, Historico };
enum class Formato { Tabela, Csv, Planilha, Json };

struct OpcoesLinha {
    Comando comando = Comando::Verificar;
    QString alias;
    QList<Fonte> fontes;
    EntradasExecucao entradas; // no check registered yet
    Formato formato = Formato::Tabela;
    QString saida;             // empty: standard output
    bool integridade = false;  // the integrity check first
    int ultimas = 20;          // historico: how many of the journal's last lines
};

// What the command line asks for: the options of a run, or a text to print and the exit
// status to end with (the help or the version on standard output with 0; a usage error or a
// refused input, in Portuguese, on standard error with 2). A refusal keeps the format asked
// for when it could be read, so that it is reported in that format too.
struct LinhaDeComando {
    std::optional<OpcoesLinha> opcoes;
    QString texto;
    bool paraSaidaPadrao = false;
    int status = 0;
    Formato formato = Formato::Tabela;
};

// The source's word in --fontes ("pedidos", "inicio", "nfentrada", "mventsai", "inventario"),
// which is also its name in the JSON report.
QString palavraDaFonte(Fonte fonte);

// The arguments as QCoreApplication::arguments() gives them, program name first.
LinhaDeComando interpretarLinha(const QStringList &argumentos);
