// The movements of the demo database, one function per source table, over the first quarter
// of 2023. The ledger already holds the rows of every movement dated in January; the rows of
// February and March are missing, for the rebuilds to write.
#pragma once

#include "Codigo.h"
#include "DefinicaoTabela.h"
#include "Insercao.h"
#include "RegistroMvGeral.h"

#include <QDate>
#include <QSet>

namespace DatasDemo {
inline const QDate inicio{2023, 1, 2};
inline const QDate semMvGeral{2023, 2, 1}; // movements from this day on have no ledger row
} // namespace DatasDemo

// The ledger rows of the demo's movements: each row as its rebuild writes it, written only when
// dated before DatasDemo::semMvGeral and only once per key (as the rebuild's probe skips a key
// it finds).
class MvGeralDemo {
public:
    explicit MvGeralDemo(Conexao &conexao) : m_gravador(conexao) {}
    void registrar(const RegistroMvGeral &linha);

private:
    GravadorMvGeral m_gravador;
    QSet<QString> m_chaves;
};

void gravarPedidos(Conexao &conexao, MvGeralDemo &mvGeral);
void gravarInicioEstoque(Conexao &conexao, MvGeralDemo &mvGeral);
void gravarNotasEntrada(Conexao &conexao, MvGeralDemo &mvGeral);
void gravarMovimentos(Conexao &conexao, MvGeralDemo &mvGeral);
void gravarInventarios(Conexao &conexao, MvGeralDemo &mvGeral);
void gravarTextosAusentes(Conexao &conexao, Feitio feitio);
