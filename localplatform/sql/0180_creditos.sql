-- Customer credit: the credit limit and unique voucher folios.

-- Two terminals lending vouchers at once cannot both take one folio: the second insert gets 23505 and takes
-- the next number.
create unique index if not exists vales_clientes_folio_negocio_key on vales_clientes (id_negocio, folio)
  where folio is not null;

create or replace function fn_actualizar_limite_credito_cliente(p_id_cliente text, p_limite_credito numeric,
                                                                p_id_negocio text default null)
returns void
language plpgsql security invoker set search_path = public, pg_temp as $$
begin
  if p_limite_credito is null or p_limite_credito < 0 then
    raise exception 'El límite de crédito no puede ser negativo' using errcode = '22023';
  end if;
  update clientes set limite_credito = round(p_limite_credito, 2) where id = p_id_cliente;
  if not found then
    raise exception 'El cliente % no existe', p_id_cliente using errcode = 'P0001';
  end if;
end
$$;
revoke all on function fn_actualizar_limite_credito_cliente(text, numeric, text) from public;
grant execute on function fn_actualizar_limite_credito_cliente(text, numeric, text) to authenticated, service_role;
