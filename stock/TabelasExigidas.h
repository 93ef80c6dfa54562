// Whether the alias's database is the stock system's: the tables that a run reads and writes
// are there. The program checks it once, before its window is shown, so that a database of
// something else is refused at the start rather than by the first run.
#pragma once

#include "sql/Conexao.h"

#include <QStringList>
#include <functional>

// The tables of Tabelas::lidasPorUmaExecucao() that the connection cannot read, in that order.
// Each is probed by a select that fetches no row, with its name written as every statement of
// the program writes it. The connection must have no transaction open. A lock that another
// program holds on the database is waited for as a run waits (EsperaBloqueio.h: entreTentativas
// runs meanwhile), then it throws; a damaged database throws (Conexao::erroDeDano): neither is
// taken for a missing table.
QStringList tabelasAusentes(Conexao &conexao, const std::function<void()> &entreTentativas = {});

// Throws ErroBanco, in Portuguese, naming the alias and every missing table, when any is; and as
// tabelasAusentes() does.
void exigirTabelasDoEstoque(Conexao &conexao, const QString &alias,
                            const std::function<void()> &entreTentativas = {});
