-- A fleet driver's cut larger than the driver's debt: the whole amount stays recorded as received, the debt
-- goes to zero (never below), and what exceeds it is kept on the cut as the driver's credit.

alter table cortes_repartidor_flotilla add column if not exists credito_repartidor numeric not null default 0;

create or replace function fn_liquidar_deuda_repartidor_flotilla(p_id_repartidor text, p_monto numeric,
                                                                 p_id_corte text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_flotilla text;
  v_clave text := coalesce(nullif(btrim(coalesce(p_id_corte, '')), ''), gen_random_uuid()::text);
  v_corte cortes_repartidor_flotilla;
  v_anterior numeric;
  v_nueva numeric;
begin
  select id_flotilla into v_flotilla from repartidores where id = p_id_repartidor;
  if v_flotilla is null or not (v_flotilla = any (korvel_private.flotillas_administradas())) then
    raise exception 'Solo el administrador de la flotilla registra los cortes de sus repartidores'
      using errcode = '42501';
  end if;
  if p_monto is null or p_monto <= 0 or p_monto = 'NaN'::numeric then
    raise exception 'El monto recibido debe ser mayor a cero' using errcode = '22023';
  end if;
  -- The key first: a repeat, even one racing the first call, finds the recorded cut and debits nothing.
  insert into cortes_repartidor_flotilla (id_corte, id_flotilla, id_repartidor, monto, deuda_anterior, deuda_nueva,
                                          registrado_por)
  values (v_clave, v_flotilla, p_id_repartidor, p_monto, 0, 0, korvel_private.uid())
  on conflict (id_corte) do nothing
  returning * into v_corte;
  if v_corte.id_corte is null then
    select * into v_corte from cortes_repartidor_flotilla where id_corte = v_clave;
    if v_corte.id_repartidor <> p_id_repartidor then
      raise exception 'La clave del corte ya se usó para otro repartidor' using errcode = '23505';
    end if;
    return to_jsonb(v_corte) || jsonb_build_object('repetido', true);
  end if;
  -- The debt is read and lowered under the row's lock; two cuts that meet never lose either.
  select round(coalesce(deuda_plataforma, 0), 2) into v_anterior from repartidores where id = p_id_repartidor
    for update;
  v_nueva := greatest(v_anterior - round(p_monto, 2), 0);
  update repartidores set deuda_plataforma = v_nueva where id = p_id_repartidor;
  update cortes_repartidor_flotilla
     set deuda_anterior = v_anterior, deuda_nueva = v_nueva,
         credito_repartidor = greatest(round(p_monto, 2) - greatest(v_anterior, 0), 0)
   where id_corte = v_clave
  returning * into v_corte;
  return to_jsonb(v_corte) || jsonb_build_object('repetido', false);
end
$$;
revoke all on function fn_liquidar_deuda_repartidor_flotilla(text, numeric, text) from public;
grant execute on function fn_liquidar_deuda_repartidor_flotilla(text, numeric, text) to authenticated, service_role;
