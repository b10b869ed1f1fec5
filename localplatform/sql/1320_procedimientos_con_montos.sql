-- The money procedures take only amounts that can be paid (korvel_private.monto_valido, 1300): a transfer, a
-- cut's opening float, a tip, a loss's cost and quantity, a credit payment's balance step and a fleet driver's
-- cut. Each keeps its body under korvel_private (renamed once) behind a public procedure of the same signature
-- that checks the amount first; an absent amount still reaches the body, which answers it as before. A fleet cut's
-- key is bounded, so an oversized one is a clear refusal, and a page of the cut history holds at most 200 cuts.

do $$
declare
  v_cuerpo record;
begin
  for v_cuerpo in
    select * from (values
      ('fn_erp_transferir_fondos(text,text,text,numeric,text,text,text,text,timestamp without time zone,bigint)',
       'fn_lp_transferir_fondos_sin_revision', true),
      ('fn_abrir_corte_caja(text,text,text,numeric,boolean)', 'fn_lp_abrir_corte_caja_sin_revision', false),
      ('fn_actualizar_propina_venta(text,numeric,numeric)', 'fn_lp_actualizar_propina_sin_revision', false),
      ('registrar_merma_transaccional(text,text,text,text,numeric,numeric,text,text,boolean,text,date,text)',
       'fn_lp_registrar_merma_sin_revision', true),
      ('fn_mover_balance_credito(text,text,numeric,text)', 'fn_lp_mover_balance_credito_sin_revision', true),
      ('fn_historial_cortes(text,text,timestamp with time zone,timestamp with time zone,integer,integer)',
       'fn_lp_historial_cortes_sin_tope', false),
      ('fn_liquidar_deuda_repartidor_flotilla(text,numeric,text)', 'fn_lp_liquidar_deuda_repartidor_sin_revision',
       true)) f (firma, nombre, del_propietario)
  loop
    if to_regprocedure('korvel_private.' || v_cuerpo.nombre || substr(v_cuerpo.firma, strpos(v_cuerpo.firma, '('))) is null then
      execute format('alter function public.%s rename to %I', v_cuerpo.firma, v_cuerpo.nombre);
      execute format('alter function public.%s set schema korvel_private',
                     v_cuerpo.nombre || substr(v_cuerpo.firma, strpos(v_cuerpo.firma, '(')));
    end if;
    -- A body that runs with its owner's rights is reached only through its checked procedure; one that runs
    -- with the caller's rights is called by it as the caller.
    execute format('revoke all on function korvel_private.%s from public, anon',
                   v_cuerpo.nombre || substr(v_cuerpo.firma, strpos(v_cuerpo.firma, '(')));
    if v_cuerpo.del_propietario then
      execute format('revoke all on function korvel_private.%s from authenticated',
                     v_cuerpo.nombre || substr(v_cuerpo.firma, strpos(v_cuerpo.firma, '(')));
    else
      execute format('grant execute on function korvel_private.%s to authenticated, service_role',
                     v_cuerpo.nombre || substr(v_cuerpo.firma, strpos(v_cuerpo.firma, '(')));
    end if;
  end loop;
end
$$;

create or replace function fn_erp_transferir_fondos(p_id_negocio text, p_id_grupo_origen text,
                                                    p_id_grupo_destino text, p_monto numeric, p_nota text,
                                                    p_id_usuario text, p_id_salida text, p_id_entrada text,
                                                    p_fecha timestamp, p_marca bigint) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if p_monto is not null then
    p_monto := korvel_private.monto_valido(p_monto, 'El monto a transferir', true);
  end if;
  return korvel_private.fn_lp_transferir_fondos_sin_revision(p_id_negocio, p_id_grupo_origen, p_id_grupo_destino,
                                                            p_monto, p_nota, p_id_usuario, p_id_salida, p_id_entrada,
                                                            p_fecha, p_marca);
end
$$;

create or replace function fn_abrir_corte_caja(p_id_corte text, p_id_negocio text, p_id_usuario text,
                                               p_fondo_inicial numeric default 0, p_es_superadmin boolean default false)
returns jsonb
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if p_fondo_inicial is not null then
    p_fondo_inicial := korvel_private.monto_valido(p_fondo_inicial, 'El fondo inicial');
  end if;
  return korvel_private.fn_lp_abrir_corte_caja_sin_revision(p_id_corte, p_id_negocio, p_id_usuario, p_fondo_inicial,
                                                           p_es_superadmin);
end
$$;

create or replace function fn_actualizar_propina_venta(p_id_venta text, p_propina numeric,
                                                       p_nuevo_total numeric default null) returns jsonb
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if p_propina is not null then
    p_propina := korvel_private.monto_valido(p_propina, 'El monto de la propina');
  end if;
  return korvel_private.fn_lp_actualizar_propina_sin_revision(p_id_venta, p_propina, p_nuevo_total);
end
$$;

create or replace function registrar_merma_transaccional(p_id_negocio text, p_id_grupo text, p_id_producto text,
                                                         p_id_variante text, p_cantidad numeric,
                                                         p_costo_unitario numeric, p_motivo text, p_notas text,
                                                         p_descontar_stock boolean, p_id_usuario text, p_fecha date,
                                                         p_id_merma text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if p_cantidad in ('NaN'::numeric, 'Infinity'::numeric, '-Infinity'::numeric) or p_cantidad > 99999999.99 then
    raise exception 'La cantidad perdida debe ser mayor a 0.' using errcode = '22023';
  end if;
  -- A unit cost keeps its own decimals; the loss's total is what the ledger books.
  if p_costo_unitario is not null then
    perform korvel_private.monto_valido(p_costo_unitario, 'El costo de compra');
  end if;
  return korvel_private.fn_lp_registrar_merma_sin_revision(p_id_negocio, p_id_grupo, p_id_producto, p_id_variante,
                                                          p_cantidad, p_costo_unitario, p_motivo, p_notas,
                                                          p_descontar_stock, p_id_usuario, p_fecha, p_id_merma);
end
$$;

-- A balance step may lower or raise: its size is the checked amount.
create or replace function fn_mover_balance_credito(p_id_negocio text, p_id_grupo text, p_cambio numeric,
                                                    p_clave text) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if p_cambio is not null then
    perform korvel_private.monto_valido(abs(p_cambio), 'El cambio de balance');
  end if;
  return korvel_private.fn_lp_mover_balance_credito_sin_revision(p_id_negocio, p_id_grupo, p_cambio, p_clave);
end
$$;

create or replace function fn_historial_cortes(p_id_negocio text, p_id_usuario text default null,
                                               p_desde timestamptz default null, p_hasta timestamptz default null,
                                               p_limite integer default 20, p_desplazamiento integer default 0)
returns setof json
language sql stable set search_path = public, korvel_private, pg_temp as $$
  select * from korvel_private.fn_lp_historial_cortes_sin_tope(p_id_negocio, p_id_usuario, p_desde, p_hasta,
                                                               least(greatest(coalesce(p_limite, 20), 1), 200),
                                                               p_desplazamiento)
$$;

create or replace function fn_liquidar_deuda_repartidor_flotilla(p_id_repartidor text, p_monto numeric,
                                                                 p_id_corte text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if length(p_id_corte) > 100 then
    raise exception 'La clave del corte es demasiado larga' using errcode = '22023';
  end if;
  if p_monto is not null then
    p_monto := korvel_private.monto_valido(p_monto, 'El monto recibido', true);
  end if;
  return korvel_private.fn_lp_liquidar_deuda_repartidor_sin_revision(p_id_repartidor, p_monto, p_id_corte);
end
$$;

do $$
begin
  execute 'revoke all on function fn_erp_transferir_fondos(text, text, text, numeric, text, text, text, text, '
          'timestamp, bigint), fn_abrir_corte_caja(text, text, text, numeric, boolean), '
          'fn_actualizar_propina_venta(text, numeric, numeric), registrar_merma_transaccional(text, text, text, text, '
          'numeric, numeric, text, text, boolean, text, date, text), fn_mover_balance_credito(text, text, numeric, '
          'text), fn_historial_cortes(text, text, timestamptz, timestamptz, integer, integer), '
          'fn_liquidar_deuda_repartidor_flotilla(text, numeric, text) from public';
  execute 'grant execute on function fn_erp_transferir_fondos(text, text, text, numeric, text, text, text, text, '
          'timestamp, bigint), fn_abrir_corte_caja(text, text, text, numeric, boolean), '
          'fn_actualizar_propina_venta(text, numeric, numeric), registrar_merma_transaccional(text, text, text, text, '
          'numeric, numeric, text, text, boolean, text, date, text), fn_mover_balance_credito(text, text, numeric, '
          'text), fn_historial_cortes(text, text, timestamptz, timestamptz, integer, integer), '
          'fn_liquidar_deuda_repartidor_flotilla(text, numeric, text) to authenticated, service_role';
end
$$;
