/*
 * Asks the engine whether the ledger has addressable places and then for its first and last ones,
 * giving no result as soon as either answer rules them out.
 */
#include "LugaresDoLivro.h"

#include "TabelasMovimento.h"
#include "sql/Consulta.h"
#include "sql/Dialeto.h"

std::optional<LugaresDoLivro> lerLugaresDoLivro(Conexao &conexao)
{
    const Dialeto::Lugares *lugares = dialetoDe(conexao.motor()).lugares;
    if (!lugares)
        return std::nullopt;
    Consulta enderecavel(conexao, {lugares->enderecavel(Tabelas::MvGeral)});
    enderecavel.abrir();
    if (enderecavel.campoNumero(QStringLiteral("ENDERECAVEL")) == 0)
        return std::nullopt;
    Consulta extensao(conexao, {lugares->extensao(Tabelas::MvGeral)});
    extensao.abrir();
    bool primeiroLido = false, ultimoLido = false;
    const LugaresDoLivro lidos{extensao.campoTexto(QStringLiteral("INICIO")).toLongLong(&primeiroLido),
                               extensao.campoTexto(QStringLiteral("ULTIMO")).toLongLong(&ultimoLido),
                               lugares->primeiroTrecho};
    // A text that is no whole number, such as an empty one, clears its flag, so INICIO "1" with
    // ULTIMO "" gives none.
    if (!primeiroLido || !ultimoLido || lidos.ultimo < lidos.primeiro)
        return std::nullopt;
    return lidos;
}
