// The connection and every statement object of the recovery window, created with it and
// released with it. The window owns one; tests and benchmarks own their own.
#pragma once

#include "sql/Conexao.h"
#include "sql/Consulta.h"
#include "SondaMvGeral.h"
#include "Tabela.h"

class ObjetosBanco {
public:
    explicit ObjetosBanco(const ConfigAlias &config);

    Conexao dbTercelo;

    // Result sets.
    Consulta MvGeral, PedidoC, PedidoI, IniciEst, NFEntrC, NFEntrI, MvEntSai, Inventa;
    Consulta Produto, NFSaidC, NFSaidI, ParaCad, CompProd;
    // Executed statements.
    Consulta QMvGeral, QryApagaMv, QryAdicionaMvGeral;
    // The ledger probe of the row-by-row rebuilds, on the text MvGeral's builder makes.
    SondaMvGeral sondaMvGeral;
    // The operations table.
    Tabela CdOperc;

    // Closes the result sets and the operations table in the order the window closes them.
    void fecharResultados();

    // When the connection no longer answers (the server ended the session, or went away and
    // came back), opens it again as it was opened, every statement to be prepared anew and the
    // operations table to be read again. Throws ErroBanco when it cannot.
    void reconectarSePerdida();
};
